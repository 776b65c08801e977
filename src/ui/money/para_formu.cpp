/*
 * Builds the widgets the payment and collection windows share, and runs their two shared steps.
 * Each builder creates one widget on w, adds it as a labelled row to the given form and returns
 * it. Object names are fixed, so both windows' widgets carry the same names. musteriGoster fills
 * the name and balance labels for a customer, and fisSor asks whether to print a slip and prints
 * it on a yes.
 */
#include "ui/money/para_formu.h"

#include "services/customers/cari_raporlari.h"
#include "ui/calistir.h"
#include "ui/customers/cari_yazici.h"
#include "ui/diyalog.h"

#include "ui/pencere.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kasa::paraformu {

void baslikEkle(QWidget *w, QVBoxLayout *kok, const QString &baslik, const QString &afis, const QString &renk)
{
    auto *b = new QLabel(baslik, w);
    b->setObjectName(QStringLiteral("LabelBaslik"));
    b->setAlignment(Qt::AlignCenter);
    QFont bf = b->font();
    bf.setBold(true);
    bf.setPointSizeF(bf.pointSizeF() * 1.8);
    b->setFont(bf);
    kok->addWidget(b);
    auto *a = new QLabel(afis, w);
    a->setObjectName(QStringLiteral("LabelAfis"));
    a->setAlignment(Qt::AlignCenter);
    // renk goes straight into the style sheet, so it must be a colour text the sheet accepts, such
    // as "rgb(0, 150, 70)".
    a->setStyleSheet(QStringLiteral("background-color: %1; color: white; font-weight: bold; padding: 6px;").arg(renk));
    kok->addWidget(a);
}

QLabel *kisiEtiketi(QWidget *w, QFormLayout *form, const QString &yazi)
{
    auto *l = new QLabel(w);
    l->setObjectName(QStringLiteral("Label5"));
    l->setAccessibleName(yazi);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    form->addRow(yazi, l);
    return l;
}

// Right-aligned like a figure; no validator is set here, because each window attaches its own
// TutarFiltresi.
QLineEdit *tutarAlani(QWidget *w, QFormLayout *form, const char *ad, const QString &yazi)
{
    auto *e = new QLineEdit(w);
    e->setObjectName(QString::fromLatin1(ad));
    e->setAccessibleName(yazi);
    e->setMinimumHeight(40);
    e->setAlignment(Qt::AlignRight);
    form->addRow(yazi, e);
    return e;
}

QComboBox *tipKutusu(QWidget *w, QFormLayout *form, const QString &yazi)
{
    auto *c = new QComboBox(w);
    c->setObjectName(QStringLiteral("TahsilatTipi"));
    c->setAccessibleName(yazi);
    c->addItems(parahareketi::Tipler);
    // Index -1 leaves no type picked, so the user has to choose one; the windows send an empty
    // type for -1.
    c->setCurrentIndex(-1);
    c->setMinimumHeight(40);
    form->addRow(yazi, c);
    return c;
}

QPlainTextEdit *aciklamaAlani(QWidget *w, QFormLayout *form)
{
    auto *a = new QPlainTextEdit(w);
    a->setObjectName(QStringLiteral("Aciklama"));
    a->setAccessibleName(QStringLiteral("AÇIKLAMA (NOT)"));
    a->setTabChangesFocus(true);
    a->setMaximumHeight(90);
    form->addRow(QStringLiteral("AÇIKLAMA  (NOT)"), a);
    return a;
}

QLabel *bakiyeEtiketi(QWidget *w, QFormLayout *form)
{
    auto *l = new QLabel(w);
    l->setObjectName(QStringLiteral("Label1"));
    l->setAccessibleName(QStringLiteral("BAKİYE"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    l->setFont(f);
    form->addRow(QStringLiteral("BAKİYE"), l);
    return l;
}

void musteriGoster(QWidget *w, const QSqlDatabase &db, qint64 musteriNo, QLabel *ad, QLabel *bakiye)
{
    const auto s = calistir(w, [&] { return parahareketi::musteriYukle(db, musteriNo); });
    // On an error or an unknown customer both labels keep their old text.
    if (!s || !*s)
        return;
    const auto &m = **s;
    // Both labels carry a caption as their accessible name; the figure goes with them.
    degerGoster(ad, m.ad);
    degerGoster(bakiye, m.bakiyeMetni());
}

void fisSor(QWidget *w, const QSqlDatabase &db, const QString &baslik, const QString &soru,
            const QStringList &alanlar, bool tahsilat)
{
    if (!Diyaloglar::instance().soru(w, baslik, soru))
        return;
    // The tahsilat flag is only passed on to dekontYazdir; cariYazici supplies the printer.
    calistir(w, [&] { carirapor::dekontYazdir(db, alanlar, tahsilat, cariYazici()); });
}

} // namespace kasa::paraformu
