/*
 * Builds the start-up update check and prepares the program's own replacement after a download.
 * istekAdresi turns the server setting and yerelKimlik's identity into a query URL. sorgula
 * fetches it in a blocking local event loop, bounded by a timer and a byte limit, and
 * yanitiYorumla turns the JSON body into a Yanit whose kind decides what follows. For the
 * replacement, betikMetni renders this platform's script, betikYaz writes it, and yenidenBaslat
 * starts it and raises the exit flag that cikisIstendi reports. Function-local statics hold the
 * swappable online query, restarter and start-up arguments along with that flag, so tests can
 * replace or reset them.
 */
#include "services/update/guncelleme.h"

#include "services/sonuc.h"

#include "services/update/hatametinleri.h"

#include "core/ayarlar.h"
#include "core/surum.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTimer>

#include <optional>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace kasa::guncelleme {

namespace Mesaj {
// Each of these puts its argument in place of %1; for example, alanYok("version") names "version"
// inside the quoted field of the message.
QString alanYok(const QString &alan)
{
    return QStringLiteral("Sunucunun yanıtında \"%1\" alanı yok.").arg(alan);
}
QString alanMantiksalDegil(const QString &alan)
{
    return QStringLiteral("Sunucunun yanıtında \"%1\" alanı true ya da false değil.").arg(alan);
}
QString alanMetinDegil(const QString &alan)
{
    return QStringLiteral("Sunucunun yanıtında \"%1\" alanı metin değil.").arg(alan);
}
QString yanitCokBuyuk(qint64 sinir)
{
    return QStringLiteral("Sunucunun yanıtı çok uzun (en fazla %1 bayt beklenir); yanıt okunmadı.").arg(sinir);
}
} // namespace Mesaj

namespace {

// On Windows only USERNAME is read; elsewhere USER is read, with LOGNAME used when USER is empty.
// An unset variable yields an empty name rather than an error.
QString kullaniciAdi()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("USERNAME");
#else
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("LOGNAME");
    return u;
#endif
}

// Every failure path builds its result here, so a Hata answer carries only the message; surum,
// indirmeAdresi, manifesto and imza stay empty.
Yanit hata(const QString &mesaj)
{
    Yanit y;
    y.tur = Yanit::Tur::Hata;
    y.mesaj = mesaj;
    return y;
}

// A member that must be there as text; false with the error filled in otherwise.
bool metinAlan(const QJsonObject &o, const QString &ad, QString *deger, Yanit *y)
{
    // constFind separates a missing member from one of the wrong type, which value() would merge
    // into an empty string, so each case gets its own message.
    const auto it = o.constFind(ad);
    if (it == o.constEnd()) {
        *y = hata(Mesaj::alanYok(ad));
        return false;
    }
    if (!it->isString()) {
        *y = hata(Mesaj::alanMetinDegil(ad));
        return false;
    }
    *deger = it->toString();
    return true;
}

// Paths in a batch file: backslashes, and a "%" doubled so that it is not read as a variable.
QString batYolu(const QString &p)
{
    QString s = p;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Slashes are turned into backslashes first; then C:/a%b/x becomes C:\a%%b\x, which cmd reads
    // back as C:\a%b\x.
    s.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return s;
}

// Arguments of the restarted program on a batch line: each in double quotes, a quote inside
// doubled, a "%" doubled.
QString batArgumanlari(const QStringList &argumanlar)
{
    QString s;
    // Each argument is taken by copy so it can be escaped without changing the list; the argument
    // say "hi" 5% becomes  "say ""hi"" 5%%" with a leading space.
    for (QString a : argumanlar) {
        a.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        a.replace(QLatin1Char('%'), QStringLiteral("%%"));
        s += QStringLiteral(" \"") + a + QLatin1Char('"');
    }
    return s;
}

// A word for the shell in single quotes; a quote inside is closed, escaped and reopened.
QString kabukTirnak(const QString &s)
{
    QString t = s;
    // it's becomes 'it'\''s', which the shell joins back into the single word it's.
    t.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The exit request is a function-local static created on first use and shared by yenidenBaslat,
// cikisIstendi and cikisIsteginiSifirla.
bool &cikis()
{
    static bool c = false;
    return c;
}

void gercekYenidenBaslat(const QString &betik)
{
#ifdef Q_OS_WIN
    // cmd.exe /c runs the batch file; CREATE_NO_WINDOW keeps its console hidden, and a detached
    // start lets the script outlive this process.
    QProcess p;
    p.setProgram(QStringLiteral("cmd.exe"));
    p.setArguments({QStringLiteral("/c"), QDir::toNativeSeparators(betik)});
    p.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *a) { a->flags |= CREATE_NO_WINDOW; });
    p.startDetached();
#else
    // Elsewhere /bin/sh runs the script as a detached process, so it can keep waiting after this
    // program has ended.
    QProcess::startDetached(QStringLiteral("/bin/sh"), {betik});
#endif
    QCoreApplication::quit();
    // The check runs while the main window is being created, before the main event loop; a
    // quit asked then is forgotten when the loop starts, so a queued one ends it at once.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

// An empty function here means the real restart is used; tests put a recorder in its place through
// yenidenBaslaticiKur.
YenidenBaslatici &baslatici()
{
    static YenidenBaslatici f;
    return f;
}

} // namespace

Kimlik yerelKimlik(const QString &uygulamaAdi)
{
    Kimlik k;
    k.uygulamaAdi = uygulamaAdi;
    k.kAdi = AyarDeposu::okuMetin(Ayar::KurulumKimligi1);
    k.liss = AyarDeposu::okuMetin(Ayar::KurulumKimligi2);
    k.pc = QSysInfo::machineHostName();
    k.user = kullaniciAdi();
    return k;
}

QString sunucu() { return AyarDeposu::okuMetin(Ayar::GuncellemeSunucusu).trimmed(); }

QUrl istekAdresi(const QString &sunucu, const Kimlik &k)
{
    QString taban = sunucu.trimmed();
    if (!taban.contains(QStringLiteral("://")))
        taban.prepend(QStringLiteral("http://"));
    if (!taban.endsWith(QLatin1Char('/')))
        taban.append(QLatin1Char('/'));
    QUrl adres = QUrl(taban).resolved(QUrl(QStringLiteral("check_version.php")));

    // toPercentEncoding works on the UTF-8 bytes, so a space becomes %20 and "&" becomes %26, and
    // no value can split or add query pairs.
    const auto kodla = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    const QString sorgu = QStringLiteral("uygulama_adi=") + kodla(k.uygulamaAdi) + QStringLiteral("&kAdi=")
        + kodla(k.kAdi) + QStringLiteral("&liss=") + kodla(k.liss) + QStringLiteral("&pc=") + kodla(k.pc)
        + QStringLiteral("&user=") + kodla(k.user);
    adres.setQuery(sorgu, QUrl::StrictMode);
    return adres;
}

Yanit yanitiYorumla(const QByteArray &govde, const QString &mevcutSurum)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(govde, &pe);
    if (pe.error != QJsonParseError::NoError)
        return hata(jsonHatasiMetni(pe));
    if (!doc.isObject())
        return hata(Mesaj::YanitNesneDegil);
    const QJsonObject o = doc.object();

    // "success" must be present and a boolean before anything else is read; a missing or
    // non-boolean one is reported by its field name.
    const auto basari = o.constFind(QStringLiteral("success"));
    if (basari == o.constEnd())
        return hata(Mesaj::alanYok(QStringLiteral("success")));
    if (!basari->isBool())
        return hata(Mesaj::alanMantiksalDegil(QStringLiteral("success")));

    Yanit y;
    // A refusal must still carry a text "message"; without one the result is a Hata, not a Ret.
    if (!basari->toBool()) {
        if (!metinAlan(o, QStringLiteral("message"), &y.mesaj, &y))
            return y;
        y.tur = Yanit::Tur::Ret;
        return y;
    }
    // The check short-circuits, so when both fields are missing only "version" is named in the
    // error.
    if (!metinAlan(o, QStringLiteral("version"), &y.surum, &y)
        || !metinAlan(o, QStringLiteral("download_url"), &y.indirmeAdresi, &y))
        return y;
    // Checked against the key before anything else of the update is believed; a missing one
    // stops the update there.
    y.manifesto = o.value(QStringLiteral("manifest")).toString().toUtf8();
    y.imza = o.value(QStringLiteral("signature")).toString();
    // Only a version that surumDahaYeni finds newer than the running one gives YeniSurum; every
    // other valid answer is Guncel.
    y.tur = surumDahaYeni(y.surum, mevcutSurum) ? Yanit::Tur::YeniSurum : Yanit::Tur::Guncel;
    return y;
}

Yanit sorgula(const QUrl &adres, const QString &mevcutSurum, int zamanAsimiMs)
{
    QNetworkAccessManager nam;
    QNetworkRequest istek(adres);
    // Redirects are followed, but never from HTTPS to plain HTTP.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The answer is always fetched from the network and never served from a cache.
    istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkReply *cevap = nam.get(istek);
    // The body is taken as it comes and the transfer stopped past the limit, so an endless
    // answer costs no more than the limit.
    cevap->setReadBufferSize(EnBuyukYanit + 1);
    QByteArray govde;
    bool cokBuyuk = false;
    // Aborting makes the reply emit finished, which ends the loop; the flag lets the result report
    // the size rather than the cancel.
    const auto sinirAsildi = [&] {
        cokBuyuk = true;
        cevap->abort();
    };
    QEventLoop dongu;
    QTimer sure;
    sure.setSingleShot(true);
    bool zamanDoldu = false;
    // A time-out also ends the reply through abort; zamanDoldu is tested before the reply's error,
    // so the message is ZamanAsimi rather than the cancel text.
    QObject::connect(&sure, &QTimer::timeout, &dongu, [&] {
        zamanDoldu = true;
        cevap->abort();
    });
    // A declared Content-Length of 20000 with status 200 is above 16384 and aborts before any body
    // is read; 3xx replies are exempt because their body is not the answer.
    QObject::connect(cevap, &QNetworkReply::metaDataChanged, &dongu, [&] {
        const QVariant uzunluk = cevap->header(QNetworkRequest::ContentLengthHeader);
        if (uzunluk.isValid() && uzunluk.toLongLong() > EnBuyukYanit
            && cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 != 3)
            sinirAsildi();
    });
    QObject::connect(cevap, &QNetworkReply::readyRead, &dongu, [&] {
        if (cokBuyuk)
            return;
        // At most one byte past the limit is ever held: with 16000 bytes held, up to 385 more are
        // read, and 16385 marks the answer too large.
        govde += cevap->read(EnBuyukYanit + 1 - govde.size());
        if (govde.size() > EnBuyukYanit)
            sinirAsildi();
    });
    QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    sure.start(zamanAsimiMs);
    // A reply that has already finished will not emit finished again, so starting the loop then
    // would wait for the whole time-out.
    if (!cevap->isFinished())
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
    sure.stop();

    // Bytes still buffered when finished arrives are read here under the same one-past-the-limit
    // cap.
    if (!cokBuyuk && cevap->error() == QNetworkReply::NoError) {
        govde += cevap->read(EnBuyukYanit + 1 - govde.size());
        cokBuyuk = govde.size() > EnBuyukYanit;
    }
    Yanit y;
    // The order of precedence is size, then time-out, then network error, and only a complete body
    // within the limit is parsed.
    if (cokBuyuk)
        y = hata(Mesaj::yanitCokBuyuk(EnBuyukYanit));
    else if (zamanDoldu)
        y = hata(Mesaj::ZamanAsimi);
    else if (cevap->error() != QNetworkReply::NoError)
        y = hata(agHatasiMetni(*cevap));
    else
        y = yanitiYorumla(govde, mevcutSurum);
    // The reply is deleted here, before nam leaves scope at the return.
    delete cevap;
    return y;
}

bool geciciProgramMi(const QString &programYolu)
{
    // Both sides lose a trailing ".exe" and are compared case-insensitively, so
    // "/opt/k/kasavero.temp" and "KASAVERO.temp.exe" both match "KASAVERO.temp".
    QString ad = QFileInfo(programYolu).fileName();
    if (ad.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        ad.chop(4);
    QString gecici = GeciciProgramAdi;
    gecici.chop(4);
    return ad.compare(gecici, Qt::CaseInsensitive) == 0;
}

namespace {
std::function<bool()> &cevrimiciSorgusu()
{
    static std::function<bool()> f;
    return f;
}
// The optional separates "never set" from "set to an empty list", and argumanlar treats these two
// cases differently.
std::optional<QStringList> &baslangicArgumanlari()
{
    static std::optional<QStringList> a;
    return a;
}
} // namespace

void cevrimiciSorgusuKur(std::function<bool()> f) { cevrimiciSorgusu() = std::move(f); }

void argumanlariKur(const QStringList &a) { baslangicArgumanlari() = a; }

QStringList argumanlar()
{
    // Until argumanlariKur is called, the process's own arguments are used with the program path
    // (index 0) dropped.
    return baslangicArgumanlari() ? *baslangicArgumanlari() : QCoreApplication::arguments().mid(1);
}

bool sistemCevrimici()
{
    // A test hook, when one is installed, replaces the system query completely.
    if (cevrimiciSorgusu())
        return cevrimiciSorgusu()();
    // A backend with reachability is loaded only once; if none can be loaded, the system counts as
    // offline.
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    const QNetworkInformation *ni = QNetworkInformation::instance();
    // Only Online counts, so Site or Local reachability, or Unknown, gives false.
    return ni && ni->reachability() == QNetworkInformation::Reachability::Online;
}

bool baslangictaKontrolEdilir(const QString &programYolu, bool cevrimici)
{
    return cevrimici && !geciciProgramMi(programYolu);
}

int yuzde(qint64 alinan, qint64 toplam)
{
    if (toplam <= 0 || alinan < 0)
        return 0;
    const qint64 pay = alinan * 100;
    qint64 b = pay / toplam;
    const qint64 kalan = pay % toplam;
    // 1/8: 100/8 is 12 with a remainder of 4, an exact half, and 12 is even, so the result stays
    // 12. 3/8: 300/8 is 37 with a remainder of 4, and the odd 37 rounds to 38.
    if (2 * kalan > toplam || (2 * kalan == toplam && (b & 1)))
        ++b;
    return int(b);
}

QString indirmeYolu(const QString &programYolu)
{
    const QFileInfo fi(programYolu);
    const QString uzanti = fi.suffix();
    // completeBaseName keeps every dot but the last: "a.b.exe" gives "a.b_update.exe", and
    // "kasavero" with no suffix gives "kasavero_update".
    return QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral("_update")
                                            + (uzanti.isEmpty() ? QString() : QLatin1Char('.') + uzanti));
}

QString betikYolu(const QString &programYolu)
{
#ifdef Q_OS_WIN
    const QString ad = QStringLiteral("update.bat");
#else
    const QString ad = QStringLiteral("update.sh");
#endif
    return QDir(QFileInfo(programYolu).path()).filePath(ad);
}

QStringList windowsBetikSatirlari(const QString &indirilen, const QString &hedef, const QStringList &argumanlar)
{
    const QString d = batYolu(indirilen);
    const QString t = batYolu(hedef);
    // taskkill /im matches the image name, so only the file name is used, quoted when it holds a
    // space.
    QString ad = batYolu(QFileInfo(hedef).fileName());
    if (ad.contains(QLatin1Char(' ')))
        ad = QLatin1Char('"') + ad + QLatin1Char('"');
    const QString q = QStringLiteral("\"");
    // %~f0 expands to the script's own full path, so the last line deletes the running batch file.
    return {QStringLiteral("@echo off"),
            QStringLiteral("timeout /t 2 > nul"),
            QStringLiteral("taskkill /im ") + ad + QStringLiteral(" /f"),
            QStringLiteral("timeout /t 1 > nul"),
            QStringLiteral("del ") + q + t + q,
            QStringLiteral("move ") + q + d + q + QStringLiteral(" ") + q + t + q,
            QStringLiteral("start \"\" ") + q + t + q + batArgumanlari(argumanlar),
            QStringLiteral("del \"%~f0\"")};
}

QStringList unixBetikSatirlari(const QString &indirilen, const QString &hedef, qint64 pid, const QStringList &argumanlar)
{
    const QString d = kabukTirnak(indirilen);
    const QString t = kabukTirnak(hedef);
    QString argumanMetni;
    for (const QString &a : argumanlar)
        argumanMetni += QLatin1Char(' ') + kabukTirnak(a);
    // The program ends by itself once it has started this script; killing it could cut a write
    // short.  The new file is renamed over the old one in one step, so a failed move leaves the
    // old program in place rather than none.
    return {QStringLiteral("#!/bin/sh"),
            QStringLiteral("i=0"),
            QStringLiteral("while kill -0 %1 2>/dev/null; do i=$((i+1)); [ $i -gt %2 ] && exit 1; sleep 0.1; done")
                .arg(pid)
                .arg(BeklemeSaniye * 10),
            QStringLiteral("mv -f ") + d + QLatin1Char(' ') + t + QStringLiteral(" || exit 1"),
            QStringLiteral("chmod +x ") + t,
            QStringLiteral("nohup ") + t + argumanMetni + QStringLiteral(" >/dev/null 2>&1 &"),
            QStringLiteral("rm -f \"$0\"")};
}

QByteArray betikMetni(const QString &indirilen, const QString &hedef, qint64 pid, const QStringList &argumanlar)
{
#ifdef Q_OS_WIN
    Q_UNUSED(pid);
    // The system code page is used so that cmd reads non-ASCII paths correctly; pid is not needed
    // here because taskkill stops the process by its name.
    QStringEncoder kod(QStringConverter::System);
    return kod.encode(windowsBetikSatirlari(indirilen, hedef, argumanlar).join(QStringLiteral("\r\n"))
                      + QStringLiteral("\r\n"));
#else
    return (unixBetikSatirlari(indirilen, hedef, pid, argumanlar).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
#endif
}

void betikYaz(const QString &yol, const QByteArray &metin)
{
    QFile f(yol);
    // Opening, a short write or a failed flush all throw Ret; on a throw, QFile's destructor
    // closes the file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(metin) != metin.size() || !f.flush())
        throw Ret(f.errorString());
    f.close();
}

void yenidenBaslaticiKur(YenidenBaslatici f) { baslatici() = std::move(f); }

bool cikisIstendi() { return cikis(); }
void cikisIsteginiSifirla() { cikis() = false; }

void yenidenBaslat(const QString &betikYolu)
{
    // The flag is set before the starter is called, so a test recorder also sees the exit request.
    cikis() = true;
    if (baslatici())
        baslatici()(betikYolu);
    else
        gercekYenidenBaslat(betikYolu);
}

} // namespace kasa::guncelleme
