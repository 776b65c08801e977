/*
 * Shows the sales and collection figures of a period. A DonemSecici sits on the left,
 * caption-plus-value labels in the middle and two top-five tables on the right. Choosing a period,
 * from a button wired through bagla or the initial BuHafta, sets the title and lets the selector
 * apply the period and return a range. analizEt then runs raporlar::satisTahsilatAnalizi through
 * calistir and writes each value after its label's stored caption. analizEt finds the labels again
 * by object name, so the names built in the constructor and those it looks up must match.
 */
#include "ui/reports/TFormAnaliz.h"

#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/pencere.h"
#include "ui/reports/donemsecici.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kasa {

using raporlar::Donem;

namespace {
// Each result label shows its caption followed by the value; the caption is kept here.
const char *kBaslikOzelligi = "baslik";
} // namespace

TFormAnaliz::TFormAnaliz(const QSqlDatabase &db, QWidget *parent) : QWidget(parent, Qt::Window), m_db(db)
{
    setObjectName(QStringLiteral("TFormAnaliz"));
    setWindowTitle(QStringLiteral("Satış ve Tahsilat Analizi"));

    auto *kok = new QVBoxLayout(this);
    m_baslik = new QLabel(this);
    m_baslik->setObjectName(QStringLiteral("sLabelFX3"));
    m_baslik->setAlignment(Qt::AlignCenter);
    QFont bf = m_baslik->font();
    bf.setPointSizeF(bf.pointSizeF() * 1.6);
    bf.setBold(true);
    m_baslik->setFont(bf);
    kok->addWidget(m_baslik);

    auto *govde = new QHBoxLayout;
    kok->addLayout(govde, 1);

    m_donem = std::make_unique<DonemSecici>(this);
    // The stretch after the period buttons keeps them packed at the top.
    m_donem->dugmeler->addStretch(1);
    govde->addWidget(m_donem->kutu);

    auto *orta = new QVBoxLayout;
    govde->addLayout(orta, 3);
    auto *satis = new QGroupBox(this);
    auto *sv = new QVBoxLayout(satis);
    sv->addWidget(sonucEtiketi(satis, "LabelFisSayisi", "Toplam Fiş (Satış) Sayısı: "));
    sv->addWidget(sonucEtiketi(satis, "LabelSatisTutar", "Toplam Satış Tutarı (Ciro): "));
    sv->addWidget(sonucEtiketi(satis, "LabelIndirim", "Toplam İndirim: "));
    sv->addWidget(sonucEtiketi(satis, "LabelCiro", "Toplam Açık Hesap: "));
    orta->addWidget(satis);

    // Object names are built as prefix plus suffix; "LabelTahsilat" + "Nakit" gives
    // "LabelTahsilatNakit", the name analizEt looks up. The temporary byte array lives through
    // each call, and sonucEtiketi copies the name into a QString.
    auto tipGrubu = [this](const QString &title, const char *onEk) {
        auto *g = new QGroupBox(title, this);
        auto *v = new QVBoxLayout(g);
        const QString p = QString::fromLatin1(onEk);
        v->addWidget(sonucEtiketi(g, (p + QStringLiteral("Nakit")).toLatin1().constData(), "Toplam Nakit : "));
        v->addWidget(sonucEtiketi(g, (p + QStringLiteral("Kart")).toLatin1().constData(), "Toplam Kredi Kartı : "));
        v->addWidget(sonucEtiketi(g, (p + QStringLiteral("HavaleEft")).toLatin1().constData(), "Toplam Havale/EFT : "));
        v->addWidget(sonucEtiketi(g, (p + QStringLiteral("Diger")).toLatin1().constData(), "Toplam Diğer : "));
        // The two groups share their captions; the group tells them apart.
        for (QLabel *l : g->findChildren<QLabel *>())
            l->setAccessibleName(title + QStringLiteral(" - ") + l->accessibleName());
        return g;
    };
    auto *tipler = new QHBoxLayout;
    tipler->addWidget(tipGrubu(QStringLiteral("Tahsilat Alınan Tutarlar"), "LabelTahsilat"));
    tipler->addWidget(tipGrubu(QStringLiteral("Ödeme Yapılan Tutarlar"), "LabelOdeme"));
    orta->addLayout(tipler);
    orta->addStretch(1);

    auto *sag = new QVBoxLayout;
    govde->addLayout(sag, 2);
    // Each call adds a titled group to the right column and returns its table, so the two tables
    // stack in call order.
    auto tablo = [this, sag](const QString &title, const char *name, const QString &deger) {
        auto *g = new QGroupBox(title, this);
        auto *v = new QVBoxLayout(g);
        auto *t = ilkBesTablosu(g, name, QStringLiteral("Adı"), deger);
        v->addWidget(t);
        sag->addWidget(g);
        return t;
    };
    m_enCokIslem = tablo(QStringLiteral("En Çok Satılan İlk 5 Ürün"), "StringGridEnCokIslem", QStringLiteral("Miktar"));
    m_enCokMusteri = tablo(QStringLiteral("En Çok Satış Yapılan 5  Müşteri"), "StringGridEnCokMusteri",
                           QStringLiteral("Tutar"));

    m_donem->bagla(this, [this](Donem d) { donemSec(d); });
    escIleKapat(this);

    pencereyiOlcekle(this, QSize(1100, 600), analizOlcegi());
    // The first period is analysed at once, so the labels never show captions alone.
    donemSec(Donem::BuHafta);
}

TFormAnaliz::~TFormAnaliz() = default;

QLabel *TFormAnaliz::sonucEtiketi(QWidget *parent, const char *name, const char *caption)
{
    const QString c = QString::fromUtf8(caption);
    auto *l = new QLabel(c, parent);
    l->setObjectName(QString::fromLatin1(name));
    // The colon is dropped from the caption: "Toplam Nakit : " trims to "Toplam Nakit :", loses
    // its last character, and trims again to "Toplam Nakit".
    l->setAccessibleName(c.trimmed().chopped(1).trimmed());
    // The caption is kept apart from the text, so yaz can rebuild the text on each period without
    // values piling up.
    l->setProperty(kBaslikOzelligi, c);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    yaziyiSigdir(l);
    return l;
}

void TFormAnaliz::yaz(QLabel *l, const QString &value)
{
    // For example, "Toplam İndirim: " plus the formatted amount. Screen readers get the value
    // alone as the description.
    l->setText(l->property(kBaslikOzelligi).toString() + value);
    l->setAccessibleDescription(value);
    yaziyiSigdir(l);
}

void TFormAnaliz::donemSec(Donem d)
{
    m_baslik->setText(raporlar::analizBasligi(d));
    // The title is set first. uygula then returns the range that the analysis reads.
    analizEt(m_donem->uygula(d));
}

void TFormAnaliz::analizEt(const raporlar::Aralik &a)
{
    // When calistir yields no result, the method returns, and every label and table keeps its
    // previous content.
    const auto s = calistir(this, [&] { return raporlar::satisTahsilatAnalizi(m_db, a); });
    if (!s)
        return;
    const raporlar::SatisTahsilatAnalizi &r = *s;
    // Lookup is by object name among all descendants, including labels inside the group boxes.
    auto l = [this](const char *name) { return findChild<QLabel *>(QString::fromLatin1(name)); };
    using raporlar::tutarMetni;
    yaz(l("LabelFisSayisi"), QString::number(r.fisSayisi));
    yaz(l("LabelSatisTutar"), tutarMetni(r.satisTutar));
    yaz(l("LabelIndirim"), tutarMetni(r.indirim));
    yaz(l("LabelCiro"), tutarMetni(r.acikHesap));
    yaz(l("LabelTahsilatNakit"), tutarMetni(r.tahsilat.nakit));
    yaz(l("LabelTahsilatKart"), tutarMetni(r.tahsilat.kart));
    yaz(l("LabelTahsilatHavaleEft"), tutarMetni(r.tahsilat.havaleEft));
    yaz(l("LabelTahsilatDiger"), tutarMetni(r.tahsilat.diger));
    yaz(l("LabelOdemeNakit"), tutarMetni(r.odeme.nakit));
    yaz(l("LabelOdemeKart"), tutarMetni(r.odeme.kart));
    yaz(l("LabelOdemeHavaleEft"), tutarMetni(r.odeme.havaleEft));
    yaz(l("LabelOdemeDiger"), tutarMetni(r.odeme.diger));
    ilkBesDoldur(m_enCokIslem, satirlar(r.enCokIslem));
    ilkBesDoldur(m_enCokMusteri, satirlar(r.enCokMusteri));
}

} // namespace kasa
