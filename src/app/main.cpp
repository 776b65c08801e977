#include "services/exchange/xls_okuyucu.h"
#include "ui/baslangic.h"

#include <QApplication>
#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    // The workbook reader's helper process: no window, no settings, no database.
    if (argc >= 2 && std::strcmp(argv[1], kasa::xls::YardimciSecenegi) == 0)
        return kasa::xls::yardimciAna(argc, argv);
    // --help and --version need no display.
    bool konsol = false;
    for (int i = 1; i < argc; ++i)
        for (const char *o : {"-h", "--help", "-v", "--version"})
            konsol = konsol || std::strcmp(argv[i], o) == 0;
    std::unique_ptr<QCoreApplication> app;
    if (konsol)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    return kasa::baslat(QCoreApplication::arguments());
}
