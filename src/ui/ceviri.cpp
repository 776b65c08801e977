#include "ui/ceviri.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kasa {

// The static pointer is set only after both the load and the install succeed, so a failed attempt
// is tried again on a later call.
bool qtCevirileriniYukle()
{
    static QTranslator *ceviri = nullptr;
    if (ceviri)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    ceviri = t;
    return true;
}

} // namespace kasa
