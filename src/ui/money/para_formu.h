#pragma once
// What the collection and payment windows share: the heading, the entry fields, hidden state,
// buttons, the customer they book for, and how a failed check and the receipt question go.
#include "services/money/para_hareketi.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

namespace kasa::paraformu {

// The title in large bold letters over a banner of `renk` (a style-sheet colour).
void baslikEkle(QWidget *w, QVBoxLayout *kok, const QString &baslik, const QString &afis, const QString &renk);

// Bold label naming the customer, on a form row captioned `yazi`.
QLabel *kisiEtiketi(QWidget *w, QFormLayout *form, const QString &yazi);
// A touch-sized, right-aligned amount field.
QLineEdit *tutarAlani(QWidget *w, QFormLayout *form, const char *ad, const QString &yazi);
// The payment types, none chosen.
QComboBox *tipKutusu(QWidget *w, QFormLayout *form, const QString &yazi);
QPlainTextEdit *aciklamaAlani(QWidget *w, QFormLayout *form);
// The large "BAKİYE" label.
QLabel *bakiyeEtiketi(QWidget *w, QFormLayout *form);

QLabel *gizliEtiket(QWidget *w, const char *ad);
QCheckBox *gizliKutu(QWidget *w, const char *ad);

// The customer's name, balance (shown and plain) and number into the window's labels;
// nothing changes when the customer does not exist, a database error is shown.
struct MusteriEtiketleri {
    QLabel *ad;
    QLabel *bakiyeDuz;
    QLabel *bakiye;
    QLabel *no;
};
void musteriGoster(QWidget *w, const QSqlDatabase &db, qint64 musteriNo, const MusteriEtiketleri &e);

// Shows a failed check and puts the focus on the field it names; true when the entry passed.
bool denetimGecti(QWidget *w, const parahareketi::Denetim &d, QWidget *tip, QWidget *tutar,
                  QWidget *indirim = nullptr);

// After a booking: asks `soru` and prints the receipt on yes.  The booking stands whatever
// happens to its receipt; a printing failure is shown.
void fisSor(QWidget *w, const QSqlDatabase &db, const QString &baslik, const QString &soru,
            const QStringList &alanlar, bool tahsilat);

} // namespace kasa::paraformu
