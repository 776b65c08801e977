#pragma once
// What the collection and payment windows share: the heading, the entry fields, the customer
// they book for, how they run a booking, and the receipt question.
#include "services/money/para_hareketi.h"
#include "ui/calistir.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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

// The customer's name and balance into the window's labels; nothing changes when the
// customer does not exist, a database error is shown.
void musteriGoster(QWidget *w, const QSqlDatabase &db, qint64 musteriNo, QLabel *ad, QLabel *bakiye);

// Runs a booking: a failed check is shown as a warning and its field gets the focus.
template <class F>
auto kaydiCalistir(QWidget *w, F &&islem, QWidget *tutar, QWidget *tip, QWidget *indirim = nullptr)
{
    Alanlar alanlar{{parahareketi::Alan::Tutar, tutar}, {parahareketi::Alan::Tip, tip}};
    if (indirim)
        alanlar.append({parahareketi::Alan::Indirim, indirim});
    return calistir(w, std::forward<F>(islem), alanlar);
}

// After a booking: asks `soru` and prints the receipt on yes.  The booking stands whatever
// happens to its receipt; a printing failure is shown.
void fisSor(QWidget *w, const QSqlDatabase &db, const QString &baslik, const QString &soru,
            const QStringList &alanlar, bool tahsilat);

} // namespace kasa::paraformu
