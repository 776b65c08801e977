/*
 * Builds the date filter group and the top-five grids the analysis windows share. The DonemSecici
 * constructor stacks five period buttons, two date pickers set to today and the date-range button,
 * recording each button with its period. bagla connects every recorded button to one callback, and
 * uygula turns a period into a date range and writes it back into the pickers. The free functions
 * create a six-row grid with a bold caption row and fill its five result rows from report results
 * turned into text pairs.
 */
#include "ui/reports/donemsecici.h"

#include "core/clock.h"
#include "core/olcek.h"
#include "ui/dugmeler.h"
#include "ui/pencere.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kasa {

using raporlar::Donem;

DonemSecici::DonemSecici(QWidget *parent)
{
    // The group box is parented to `parent`, so Qt deletes it with that widget; DonemSecici holds
    // only plain pointers into it.
    kutu = new QGroupBox(QStringLiteral("Tarih Filtreleri"), parent);
    kutu->setObjectName(QStringLiteral("GroupBoxTarihFiltreleri"));
    dugmeler = new QVBoxLayout(kutu);
    // Each button made through this helper is recorded with its period, so bagla covers it; a
    // button a window adds straight to `dugmeler` is not recorded.
    auto donemDugmesi = [this](const char *name, const char *caption, Donem d) {
        m_dugmeler.append({dugme(kutu, name, caption, 40, dugmeler), d});
    };
    donemDugmesi("ButtonBugun", "Bugün", Donem::Bugun);
    donemDugmesi("ButtonDun", "Dün", Donem::Dun);
    donemDugmesi("ButtonBuHafta", "Bu Hafta", Donem::BuHafta);
    donemDugmesi("ButtonBuAy", "Bu Ay", Donem::BuAy);
    donemDugmesi("ButtonTumZamanlar", "Tüm Zamanlar", Donem::TumZamanlar);
    auto tarih = [this](const char *name, const QString &accessible) {
        auto *d = new QDateEdit(kutu);
        d->setObjectName(QString::fromLatin1(name));
        d->setAccessibleName(accessible);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setMinimumHeight(34);
        d->setDate(Clock::instance().today());
        dugmeler->addWidget(d);
        return d;
    };
    // The pickers come after the fixed periods and before the range button that reads them.
    baslangic = tarih("DateTarihBaslangic", QStringLiteral("Başlangıç tarihi"));
    bitis = tarih("DateTarihBitis", QStringLiteral("Bitiş tarihi"));
    donemDugmesi("ButtonTarihFiltrele", "Tarih Aralığı Filtre", Donem::TarihAraligi);
}

void DonemSecici::bagla(QWidget *ctx, std::function<void(Donem)> f)
{
    // Each connection keeps its own copy of f and ends when ctx is destroyed; calling bagla twice
    // connects every button twice, so f would run twice per click.
    for (const auto &[b, d] : std::as_const(m_dugmeler))
        QObject::connect(b, &QPushButton::clicked, ctx, [f, d = d] { f(d); });
}

raporlar::Aralik DonemSecici::secili() const { return {baslangic->date(), bitis->date()}; }

raporlar::Aralik DonemSecici::uygula(Donem d)
{
    // Both today and the current picker range go to donemAraligi; only for TarihAraligi are the
    // pickers left untouched afterwards.
    const raporlar::Aralik a = raporlar::donemAraligi(d, Clock::instance().today(), secili());
    if (d != Donem::TarihAraligi) {
        baslangic->setDate(a.bas);
        bitis->setDate(a.bit);
    }
    return a;
}

QTableWidget *ilkBesTablosu(QWidget *parent, const char *objectName, const QString &ad, const QString &deger)
{
    // Every cell gets an item up front so that ilkBesDoldur can call item(r, c) without checking
    // for null.
    auto *t = new QTableWidget(6, 2, parent);
    t->setObjectName(QString::fromLatin1(objectName));
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 2; ++c)
            t->setItem(r, c, new QTableWidgetItem);
    t->item(0, 0)->setText(ad);
    t->item(0, 1)->setText(deger);
    for (int c = 0; c < 2; ++c) {
        QFont f = t->item(0, c)->font();
        f.setBold(true);
        t->item(0, c)->setFont(f);
        t->item(0, c)->setBackground(QColor(230, 230, 230));
    }
    return t;
}

void ilkBesDoldur(QTableWidget *t, const QList<QPair<QString, QString>> &satirlar)
{
    // Rows with no result are blanked, so with three results rows 4 and 5 are emptied instead of
    // keeping the previous period's values; results beyond the fifth are not shown.
    for (int r = 1; r <= 5; ++r) {
        const bool var = r - 1 < satirlar.size();
        t->item(r, 0)->setText(var ? satirlar[r - 1].first : QString());
        t->item(r, 1)->setText(var ? satirlar[r - 1].second : QString());
        t->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

QList<QPair<QString, QString>> satirlar(const QList<raporlar::IslemMiktari> &l)
{
    QList<QPair<QString, QString>> out;
    for (const auto &i : l)
        out.append({i.ad, i.miktar.toPlain()});
    return out;
}

QList<QPair<QString, QString>> satirlar(const QList<raporlar::MusteriTutari> &l)
{
    QList<QPair<QString, QString>> out;
    for (const auto &m : l)
        out.append({m.ad, raporlar::tutarMetni(m.tutar)});
    return out;
}

double analizOlcegi() { return ekranOlcegi(ekranGenisligi(), 1227); }

} // namespace kasa
