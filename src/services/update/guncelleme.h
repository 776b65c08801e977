#pragma once
// The update check at start-up and the self-replacement after a download: the request, the
// server's answer, the replacement script.  The download itself is in indirici.h, the
// signature check in imza.h.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace kasa::guncelleme {

namespace Mesaj {
inline const QString SoruBasligi = QStringLiteral("Güncelleme Mevcut !");
inline const QString Soru = QStringLiteral("Yeni bir güncelleme mevcut! Güncellemek ister misiniz?");
inline const QString HataOnEki = QStringLiteral("Hata: ");
inline const QString Bekleniyor = QStringLiteral("Durum: Bekleniyor...");
inline const QString Indiriliyor = QStringLiteral("Güncelleme indiriliyor...");
inline const QString Indirildi = QStringLiteral("Güncelleme başarıyla indirildi. Eski dosya değiştiriliyor...");
inline const QString IptalEdildi = QStringLiteral("İndirme iptal edildi.");
inline const QString IptalEt = QStringLiteral("İptal Et");

// Our own texts for the errors the server's answer can carry.
inline const QString YanitNesneDegil = QStringLiteral("Sunucunun yanıtı bir JSON nesnesi değil.");
inline const QString ZamanAsimi = QStringLiteral("Güncelleme sunucusu zamanında yanıt vermedi.");
QString yanitCokBuyuk(qint64 sinir);
QString alanYok(const QString &alan);
QString alanMantiksalDegil(const QString &alan);
QString alanMetinDegil(const QString &alan);
}

inline const QString UygulamaAdi = QStringLiteral("KASAVERO");
// The name the program runs under while an installer or a previous update is replacing it.
inline const QString GeciciProgramAdi = QStringLiteral("KASAVERO.temp.exe");

// Time-outs of the check (no answer at all) and of the download (no byte for this long).
inline constexpr int KontrolZamanAsimiMs = 15000;
inline constexpr int IndirmeZamanAsimiMs = 30000;
// The check's answer is a few hundred bytes; anything much longer is not an answer.
inline constexpr qint64 EnBuyukYanit = 16 * 1024;

// What is sent with the check.
struct Kimlik {
    QString uygulamaAdi;   // uygulama_adi
    QString kAdi;          // first installation identity string
    QString liss;          // second installation identity string
    QString pc;            // computer name
    QString user;          // the signed-in user's name
};
// The identity of this installation: the two identity settings, this computer and its user.
Kimlik yerelKimlik(const QString &uygulamaAdi);

// The update server's address from the settings, trimmed; empty: no check is made.
QString sunucu();

// <server>/check_version.php?uygulama_adi=..&kAdi=..&liss=..&pc=..&user=.., every value
// percent-encoded as UTF-8 (all but letters, digits and "-._~").  A server given without a
// scheme is taken as plain HTTP.
QUrl istekAdresi(const QString &sunucu, const Kimlik &k);

struct Yanit {
    enum class Tur { Guncel, YeniSurum, Ret, Hata };
    Tur tur = Tur::Hata;
    QString surum;            // "version"
    QString indirmeAdresi;    // "download_url"
    QByteArray manifesto;     // "manifest": the signed text naming version, size and SHA-256 of the file
    QString imza;             // "signature": base64 Ed25519 signature of the manifest's UTF-8 bytes
                              // (either may be missing; the update is then refused before any download)
    QString mesaj;            // Ret: the server's "message"; Hata: the error's own text
};

// Reads the answer body against the running version.  Versions compare as texts.
Yanit yanitiYorumla(const QByteArray &govde, const QString &mevcutSurum);

// GET that follows redirects, blocking (a local event loop) until the answer, an error, the
// time-out or more than EnBuyukYanit bytes; then yanitiYorumla().
Yanit sorgula(const QUrl &adres, const QString &mevcutSurum, int zamanAsimiMs = KontrolZamanAsimiMs);

// Start-up conditions: the system reports a connection and this is not the temporary program.
bool geciciProgramMi(const QString &programYolu);
bool sistemCevrimici();
// Tests answer the connected-state query themselves; an empty function restores the real one.
void cevrimiciSorgusuKur(std::function<bool()> f);
bool baslangictaKontrolEdilir(const QString &programYolu, bool cevrimici);

// Bytes received as a whole percentage of the expected size, a half rounded to the even
// neighbour (1/8 -> 12, 3/8 -> 38).  0 when the size is unknown.
int yuzde(qint64 alinan, qint64 toplam);

// The download target beside the program: "KASAVERO.exe" -> "KASAVERO_update.exe".
QString indirmeYolu(const QString &programYolu);
// The replacement script in the program's folder: "update.bat" on Windows, "update.sh" elsewhere.
QString betikYolu(const QString &programYolu);

// The Windows script's eight lines: wait, stop the old process, delete the old file, move the
// new one in its place, start it with `argumanlar` (the running program's own), delete the
// script.
QStringList windowsBetikSatirlari(const QString &indirilen, const QString &hedef, const QStringList &argumanlar = {});
// The same steps for a POSIX shell, except that the old process is not killed: the script waits
// until the process `pid` has ended by itself (the program ends cleanly after a download), and
// gives up, replacing nothing, when it has not ended within BeklemeSaniye.
inline constexpr int BeklemeSaniye = 60;
QStringList unixBetikSatirlari(const QString &indirilen, const QString &hedef, qint64 pid,
                               const QStringList &argumanlar = {});
// This platform's script as bytes: the Windows lines in the system code page with CR LF,
// the shell lines in UTF-8 with LF.
QByteArray betikMetni(const QString &indirilen, const QString &hedef, qint64 pid, const QStringList &argumanlar = {});
// Writes the script to `yol`; a file that cannot be written throws Ret with the system's reason.
void betikYaz(const QString &yol, const QByteArray &metin);

// Starts the script hidden and asks the program to end.  Tests install a recorder in its place.
using YenidenBaslatici = std::function<void(const QString &betikYolu)>;
void yenidenBaslaticiKur(YenidenBaslatici f);   // an empty function restores the real one
void yenidenBaslat(const QString &betikYolu);
// Set once the replacement script has been started: start-up stops before any window is shown
// and the program ends, so that the script finds it gone.
bool cikisIstendi();
void cikisIsteginiSifirla();   // for the tests
// The arguments the program was started with (without the program itself), given again to the
// program the script starts.  Set at start-up; the running process's own arguments until then.
void argumanlariKur(const QStringList &argumanlar);
QStringList argumanlar();

} // namespace kasa::guncelleme
