#pragma once
// The order receipts: the two report objects of the sale screen printed or previewed from the
// buffer Tablo3 and the business profile, per the receipt settings.
#include "services/sale/siparistamamla.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>

class QObject;

namespace kasa::rapor {
class Rapor;
class Yazici;
}

namespace kasa::siparisfisi {

// Binds the buffer's row to "TABLO3" and the business profile to "frxDBDatasetureticiler".
void bagla(rapor::Rapor &rapor, const QSqlDatabase &db);

// One receipt form after an order: loads the template named in the settings (a missing file
// keeps the layout in memory), sets the printer when one is named, then in mode "1" sets the
// copies on the report object and prints without a dialog, in mode "2" shows the modal preview
// (returning when it closes); other modes do nothing.  Returns the messages to show (a template
// that cannot be read, a failed print); the order itself is stored already.  With `onceBildir`
// a template that cannot be read is told through it at once, before the preview or the print
// that then uses the layout in memory, and is not returned.
QStringList tamamlamaFisi(rapor::Yazici &yazici, rapor::Rapor &rapor, const QSqlDatabase &db,
                          const siparistamamla::FisAyari &ayar, QObject *sahip,
                          const std::function<void(const QString &)> &onceBildir = {});

// "Son Fişi Yazdır": the buffer filled from the order created last; each form whose mode is
// "1" printed with its template and printer and the copies its report object holds (no
// preview in any mode); the buffer emptied again however printing ends.
QStringList sonFis(rapor::Yazici &yazici, rapor::Rapor &birinci, rapor::Rapor &ikinci, const QSqlDatabase &db);

} // namespace kasa::siparisfisi
