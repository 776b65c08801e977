#include "ui/baslangic.h"

#include "core/ayarlar.h"
#include "core/surum.h"
#include "services/sale/anaekran.h"
#include "services/update/guncelleme.h"
#include "storage/aktarim.h"
#include "storage/sunucu.h"
#include "storage/veritabani.h"
#include "ui/ceviri.h"
#include "ui/diyalog.h"
#include "ui/sale/TMdiForm.h"
#include "ui/veritabanibekcisi.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QStandardPaths>
#include <cstdio>

namespace kasa {

TekKopyaKilidi::TekKopyaKilidi(const QString &dir)
{
    QString d = dir;
    if (d.isEmpty()) {
        d = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (d.isEmpty())
            d = QDir::tempPath();
    }
    QDir().mkpath(d);
    m_path = QDir(d).filePath(QStringLiteral("KASAVERO.EXE.lock"));
    m_lock = std::make_unique<QLockFile>(m_path);
    m_lock->setStaleLockTime(0);   // only a dead holder makes the lock stale
}

bool TekKopyaKilidi::al() { return m_lock->tryLock(0); }

BaslangicSecenekleri secenekleriOku(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(anaekran::UygulamaBasligi);
    const QCommandLineOption db(QStringLiteral("database"),
                                QStringLiteral("Veritabanı dosyası ya da sunucu adresi (postgresql://kullanici@sunucu:port/veritabani)."),
                                QStringLiteral("YOL"));
    const QCommandLineOption ayar(QStringLiteral("settings"), QStringLiteral("Ayar dosyası (INI)."), QStringLiteral("YOL"));
    const QCommandLineOption yardim({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Bu yardımı gösterir."));
    const QCommandLineOption surum({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Sürümü gösterir."));
    const QCommandLineOption aktar(QStringLiteral("aktar-sunucuya"),
                                   QStringLiteral("Veritabanı dosyasını boş bir sunucu veritabanına taşır."),
                                   QStringLiteral("ADRES"));
    p.addOption(db);
    p.addOption(ayar);
    p.addOption(aktar);
    p.addOption(yardim);
    p.addOption(surum);
    BaslangicSecenekleri s;
    if (!p.parse(args)) {
        s.hata = p.errorText();
        return s;
    }
    s.veritabani = p.value(db);
    s.ayarlar = p.value(ayar);
    s.yardim = p.isSet(yardim);
    s.surum = p.isSet(surum);
    s.aktarHedefi = p.value(aktar);
    return s;
}

void gelenekleriAyarla()
{
    // "," decimals, "." thousands, dd.MM.yyyy, hh:mm: the Turkish conventions.  Amounts are
    // formatted by Money itself, so nothing depends on the machine's own locale.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
#ifdef Q_OS_LINUX
    // Without TZ the C library looks at /etc/localtime again on every local-time conversion:
    // a statement of thousands of dated rows spent a third of its time in those look-ups.
    // Naming the same zone file once keeps the zone and drops the look-ups.
    if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
#endif
}

namespace {
// The file a till would open: --database, the setting "Veritabani", or the default place.
QString acilacakVeritabani(const BaslangicSecenekleri &s)
{
    const QString ayar = AyarDeposu::okuMetin(QStringLiteral("Veritabani")).trimmed();
    return !s.veritabani.isEmpty() ? s.veritabani : !ayar.isEmpty() ? ayar : Veritabani::varsayilanYol();
}

// "--aktar-sunucuya": the move on the terminal, progress on stderr, the check on stdout.
int sunucuyaTasi(const BaslangicSecenekleri &s)
{
    const QString dosya = acilacakVeritabani(s);
    if (sunucu::adresMi(dosya)) {
        std::fprintf(stderr, "Kaynak bir veritabanı dosyası olmalı (--database DOSYA): %s\n", qPrintable(dosya));
        return 2;
    }
    std::fprintf(stderr, "%s → %s\n", qPrintable(QDir::toNativeSeparators(dosya)),
                 qPrintable(sunucu::coz(s.aktarHedefi, nullptr) ? sunucu::coz(s.aktarHedefi, nullptr)->gosterim()
                                                                 : QStringLiteral("?")));
    int sonYuzde = -1;
    const aktarim::Sonuc r = aktarim::sunucuyaAktar(dosya, s.aktarHedefi, [&](qint64 yapilan, qint64 toplam) {
        const int yuzde = toplam > 0 ? int(yapilan * 100 / toplam) : 100;
        if (yuzde != sonYuzde) {
            sonYuzde = yuzde;
            std::fprintf(stderr, "\rAktarılıyor: %%%d (%lld / %lld kayıt)", yuzde, static_cast<long long>(yapilan),
                         static_cast<long long>(toplam));
            std::fflush(stderr);
        }
        return true;
    });
    if (sonYuzde >= 0)
        std::fprintf(stderr, "\n");
    for (const QString &l : aktarim::rapor(r))
        std::printf("%s\n", qPrintable(l));
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.hata));
        return 1;
    }
    std::printf("Aktarım tamamlandı: %lld kayıt; her tablonun sayısı, toplamları ve satırları aynı.\n",
                static_cast<long long>(r.satir));
    return 0;
}
} // namespace

int baslat(const QStringList &args, bool dongu)
{
    gelenekleriAyarla();
    const BaslangicSecenekleri s = secenekleriOku(args);
    if (!s.hata.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(s.hata));
        return 2;
    }
    if (s.yardim) {
        std::printf("kasavero [--database YOL] [--settings YOL] [--version]\n"
                    "kasavero [--database DOSYA] [--settings YOL] --aktar-sunucuya ADRES\n"
                    "  --database YOL  veritabanı dosyası ya da sunucu adresi\n"
                    "                  postgresql://kullanici@sunucu:port/veritabani (varsayılan: %s)\n"
                    "  --settings YOL  ayarların tutulacağı INI dosyası (varsayılan: kullanıcının ayar deposu)\n"
                    "  --version       sürümü yazar\n"
                    "  --aktar-sunucuya ADRES\n"
                    "                  veritabanı dosyasını (--database, ayar ya da varsayılan) boş bir\n"
                    "                  sunucu veritabanına taşır, sonra tablo tablo karşılaştırır;\n"
                    "                  dosyaya dokunulmaz\n",
                    qPrintable(QDir::toNativeSeparators(Veritabani::varsayilanYol())));
        return 0;
    }
    if (s.surum) {
        std::printf("KASAVERO %s\n", qPrintable(SurumNo()));
        return 0;
    }
    if (!s.ayarlar.isEmpty())
        AyarDeposu::useFile(QFileInfo(s.ayarlar).absoluteFilePath());
    if (!s.aktarHedefi.isEmpty())
        return sunucuyaTasi(s);
    // An update restarts the program with these: the same database and settings.
    guncelleme::argumanlariKur(args.mid(1));

    qtCevirileriniYukle();
    QApplication::setApplicationName(QStringLiteral("KASAVERO"));
    QApplication::setApplicationDisplayName(QString());
    // The installed menu entry and icon (hicolor theme); nothing is shown when not installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("tr.kasavero.Kasavero"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kasavero")));

    static TekKopyaKilidi kilit;
    if (!kilit.al()) {
        Diyaloglar::instance().mesaj(nullptr, anaekran::Mesaj::ProgramKullanimda, Diyaloglar::Simge::Uyari,
                                     anaekran::UygulamaBasligi);
        return 1;
    }

    if (AyarDeposu::okuMetin(Ayar::VeritabaniSifresi).isEmpty())
        AyarDeposu::yazMetin(Ayar::VeritabaniSifresi, Ayar::VarsayilanVeritabaniSifresi);

    QString hata;
    // The settings' "Veritabani": the database a till opens without --database, a file path or
    // a server address; empty for the default file.
    const QString yol = acilacakVeritabani(s);
    std::unique_ptr<Veritabani> vt = Veritabani::ac(yol, &hata);
    if (!vt) {
        Diyaloglar::instance().mesaj(nullptr, hata, Diyaloglar::Simge::Hata, anaekran::UygulamaBasligi);
        return 3;
    }

    if (!dongu) {
        auto *ana = new TMdiForm(vt->db());
        if (guncelleme::cikisIstendi()) {
            delete ana;
            return 0;
        }
        ana->show();
        return 0;
    }
    // The windows go before the database they read.
    return anaPencereyiCalistir(vt->db());
}

int anaPencereyiCalistir(const QSqlDatabase &db, bool sifreEkrani)
{
    TMdiForm::Secenekler secenek;
    secenek.sifreEkrani = sifreEkrani;
    auto ana = std::make_unique<TMdiForm>(db, secenek);
    // An update accepted while the main window was being made has started the replacement
    // script, which waits for this process to end: end now, before any window or the password
    // screen shows, the database closed as on any exit.
    if (guncelleme::cikisIstendi())
        return 0;
    // Not freed on closing: a close that comes while a message box runs its own loop would free
    // the window, and the box and the handler waiting on it, under that loop.  Quitting ends the
    // nested loops first; everything is freed after the main loop has returned.
    QObject::connect(ana.get(), &TMdiForm::kapandi, qApp, &QCoreApplication::quit);
    ana->show();
    // After every user action the connection is back outside any transaction and the file is
    // in place; the whole file is read for damage once the sale screen is up.
    auto *bekci = new VeritabaniBekcisi(db, ana.get(), ana.get());
    bekci->butunlukDenetiminiBaslat(3000);
    const int rc = QApplication::exec();
    ana.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rc;
}

} // namespace kasa
