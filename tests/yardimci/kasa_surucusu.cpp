// One till of the several-tills test: opens the database at the given address (a server
// database, or a file), books `adet` random orders, collections, payments, cancellations and
// statement corrections through the real services, and prints each done booking as one line
// (see RastgeleYuk), then "tekrar <n>" (transactions run again after meeting another till's)
// and "bitti".  A refused booking prints "hata <message>" and ends the run with status 3.
//
//   kasa_surucusu ADRES TOHUM ADET AYARDOSYASI [ekleme]
// ("ekleme": only orders, collections and payments)
#include "core/ayarlar.h"
#include "storage/kilit.h"
#include "storage/veritabani.h"
#include "support/rastgele_yuk.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace kasa;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 5 && a.size() != 6) {
        std::fprintf(stderr, "kullanım: kasa_surucusu ADRES TOHUM ADET AYARDOSYASI\n");
        return 2;
    }
    // Each till is a PC of its own: its own settings.
    AyarDeposu::useFile(a[4]);
    AyarDeposu::yazMetin(Ayar::TamamlaSatisFisi, QStringLiteral("1"));
    QString hata;
    auto vt = Veritabani::ac(a[1], &hata);
    if (!vt) {
        std::printf("hata %s\n", qPrintable(hata));
        return 3;
    }
    test::RastgeleYuk yuk(vt->db(), a[2].toUInt());
    yuk.baskaKasalar = true;
    yuk.yalnizEkleme = a.value(5) == QLatin1String("ekleme");
    std::printf("hazir\n");
    std::fflush(stdout);
    qint64 enUzun = 0;
    QElapsedTimer sure;
    for (int i = 0, n = a[3].toInt(); i < n; ++i) {
        try {
            sure.start();
            const QString satir = yuk.birIslem();
            enUzun = std::max(enUzun, sure.nsecsElapsed() / 1000);
            if (!satir.isEmpty())
                std::printf("%s\n", qPrintable(satir));
        } catch (const std::exception &e) {
            std::printf("hata %s\n", e.what());
            return 3;
        }
    }
    std::printf("tekrar %lld\nenuzun %lld\nbitti\n", static_cast<long long>(kilit::tekrarSayisi()),
                static_cast<long long>(enUzun));
    return 0;
}
