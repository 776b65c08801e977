#include "services/exchange/xls_okuyucu.h"
#include "core/ayarlar.h"
#include "ui/baslangic.h"
#include "ui/ekranklavyesi.h"

#include <QApplication>
#include <QFileInfo>
#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    // The workbook reader's helper process: no window, no settings, no database.
    if (argc >= 2 && std::strcmp(argv[1], kasa::xls::YardimciSecenegi) == 0)
        return kasa::xls::yardimciAna(argc, argv);
    // --help, --version and the move to a server run on the terminal: they need no display
    // (a server's move is often started over ssh).
    bool konsol = false;
    for (int i = 1; i < argc; ++i) {
        for (const char *o : {"-h", "--help", "-v", "--version", "--aktar-sunucuya"})
            konsol = konsol || std::strcmp(argv[i], o) == 0;
        konsol = konsol || std::strncmp(argv[i], "--aktar-sunucuya=", 17) == 0;
    }
    std::unique_ptr<QCoreApplication> app;
    if (konsol)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else {
        // The on-screen keyboard is chosen while QApplication is built, from the settings file
        // the command line names (if any) and with the Turkish locale already in place.
        QStringList args;
        for (int i = 0; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        if (const QString ayarlar = kasa::secenekleriOku(args).ayarlar; !ayarlar.isEmpty())
            kasa::AyarDeposu::useFile(QFileInfo(ayarlar).absoluteFilePath());
        kasa::gelenekleriAyarla();
        kasa::ekranklavyesi::hazirla();
        app = std::make_unique<QApplication>(argc, argv);
        kasa::ekranklavyesi::kur();
    }
    return kasa::baslat(QCoreApplication::arguments());
}
