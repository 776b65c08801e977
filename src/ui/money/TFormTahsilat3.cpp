#include "ui/money/TFormTahsilat3.h"

#include "core/olcek.h"
#include "services/customers/cari_raporlari.h"
#include "services/money/tahsilat.h"
#include "storage/hata.h"
#include "ui/customers/cari_ortak.h"
#include "ui/customers/cari_yazici.h"
#include "ui/diyalog.h"
#include "ui/pencere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kasa {

using parahareketi::Denetim;

TFormTahsilat3::TFormTahsilat3(const QSqlDatabase &db, Secenekler opts, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("TFormTahsilat3"));
    setWindowTitle(QStringLiteral("PARA ALIYORUM"));
    cerceveSiz(this);

    auto *kok = new QVBoxLayout(this);
    auto *baslik = new QLabel(QStringLiteral("PARA ALIYORUM"), this);
    baslik->setObjectName(QStringLiteral("LabelBaslik"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont bf = baslik->font();
    bf.setBold(true);
    bf.setPointSizeF(bf.pointSizeF() * 1.8);
    baslik->setFont(bf);
    kok->addWidget(baslik);
    auto *afis = new QLabel(QStringLiteral("ALINAN / TAHSİLAT"), this);
    afis->setObjectName(QStringLiteral("LabelAfis"));
    afis->setAlignment(Qt::AlignCenter);
    afis->setStyleSheet(QStringLiteral("background-color: rgb(0, 150, 70); color: white; font-weight: bold; padding: 6px;"));
    kok->addWidget(afis);

    auto *form = new QFormLayout;
    m_label5 = new QLabel(this);
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_label5->setAccessibleName(QStringLiteral("PARA ALDIĞINIZ KİŞİ"));
    QFont nf = m_label5->font();
    nf.setBold(true);
    m_label5->setFont(nf);
    form->addRow(QStringLiteral("PARA ALDIĞINIZ KİŞİ"), m_label5);

    m_tutar = new QLineEdit(this);
    m_tutar->setObjectName(QStringLiteral("tahsilatMiktari"));
    m_tutar->setAccessibleName(QStringLiteral("ALDIĞINIZ PARA MİKTARI"));
    m_tutar->setMinimumHeight(40);
    m_tutar->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("ALDIĞINIZ PARA MİKTARI"), m_tutar);

    m_tip = new QComboBox(this);
    m_tip->setObjectName(QStringLiteral("TahsilatTipi"));
    m_tip->setAccessibleName(QStringLiteral("TAHSİLAT TİPİ"));
    m_tip->addItems(parahareketi::Tipler);
    m_tip->setCurrentIndex(-1);
    m_tip->setMinimumHeight(40);
    form->addRow(QStringLiteral("TAHSİLAT TİPİ"), m_tip);

    m_indirim = new QLineEdit(this);
    m_indirim->setObjectName(QStringLiteral("Edit1"));
    m_indirim->setAccessibleName(QStringLiteral("GENEL EKSTRA İNDİRİM"));
    m_indirim->setMinimumHeight(40);
    m_indirim->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("GENEL EKSTRA İNDİRİM"), m_indirim);

    m_aciklama = new QPlainTextEdit(this);
    m_aciklama->setObjectName(QStringLiteral("Aciklama"));
    m_aciklama->setAccessibleName(QStringLiteral("AÇIKLAMA (NOT)"));
    m_aciklama->setTabChangesFocus(true);
    m_aciklama->setMaximumHeight(90);
    form->addRow(QStringLiteral("AÇIKLAMA  (NOT)"), m_aciklama);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAccessibleName(QStringLiteral("BAKİYE"));
    QFont lf = m_label1->font();
    lf.setBold(true);
    lf.setPointSizeF(lf.pointSizeF() * 1.5);
    m_label1->setFont(lf);
    form->addRow(QStringLiteral("BAKİYE"), m_label1);
    kok->addLayout(form);

    // Hidden state of the window.
    auto gizli = [this](const char *ad) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(ad));
        l->hide();
        return l;
    };
    m_label6 = gizli("Label6");
    m_musteriNoGizli = gizli("MusteriNoGizli");
    m_label11 = gizli("Label11");
    auto kutu = [this](const char *ad) {
        auto *c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(ad));
        c->hide();
        return c;
    };
    m_gizlimdiForm = kutu("gizlimdiForm");
    m_gizliaylikodeme = kutu("gizliaylikodeme");
    m_duzenletahsilat = kutu("duzenletahsilat");

    auto *dugmeler = new QHBoxLayout;
    auto dugme = [this, dugmeler](const char *ad, const char *yazi) {
        auto *b = new QPushButton(QString::fromUtf8(yazi), this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAccessibleName(QString::fromUtf8(yazi));
        b->setMinimumHeight(52);
        dugmeler->addWidget(b);
        return b;
    };
    m_sil = dugme("BitBtn2", "Sil");
    m_sil->hide();
    m_kaydet = dugme("kaydet", "Kaydet");
    auto *kapat = dugme("BitBtn3", "KAPAT");
    kok->addLayout(dugmeler);

    new TutarFiltresi(m_tutar, true);
    new TutarFiltresi(m_indirim, false);
    // An emptied amount shows "0" again.
    connect(m_tutar, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            m_tutar->setText(QStringLiteral("0"));
    });
    connect(m_kaydet, &QPushButton::clicked, this, &TFormTahsilat3::kaydetClick);
    connect(m_sil, &QPushButton::clicked, this, &TFormTahsilat3::BitBtn2Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    const double k = opts.olcekle ? ekranOlcegi(ekranGenisligi(this), 1171) : 1.0;
    pencereyiOlcekle(this, QSize(560, 620), k);
}

TFormTahsilat3::~TFormTahsilat3()
{
    if (m_bayrakBende)
        acikpencere::tahsilat = false;
}

void TFormTahsilat3::hata(const QString &m) { Diyaloglar::instance().mesaj(this, m, Diyaloglar::Simge::Hata); }

void TFormTahsilat3::musteriYukle(qint64 musteriNo)
{
    try {
        const auto m = parahareketi::musteriYukle(m_db, musteriNo);
        if (!m)
            return;
        m_label5->setText(m->ad);
        m_label6->setText(m->bakiyeDuz());
        m_label1->setText(m->bakiyeMetni());
        m_musteriNoGizli->setText(QString::number(m->no));
    } catch (const VeritabaniHatasi &e) {
        hata(e.mesaj());
    }
}

void TFormTahsilat3::anaModdaAc(qint64 musteriNo)
{
    m_gizlimdiForm->setChecked(true);
    musteriYukle(musteriNo);
    ortala(this);
    m_tutar->setFocus();
}

void TFormTahsilat3::finansModundaAc(qint64 musteriNo)
{
    m_gizliaylikodeme->setChecked(true);
    acikpencere::tahsilat = m_bayrakBende = true;
    musteriYukle(musteriNo);
    ortala(this);
    m_tutar->setFocus();
}

void TFormTahsilat3::duzenlemeModundaAc(qint64 hareketNo)
{
    m_duzenletahsilat->setChecked(true);
    acikpencere::tahsilat = m_bayrakBende = true;
    m_hareketNo = hareketNo;
    // A booked collection is shown to be deleted, not saved again.
    m_sil->show();
    m_kaydet->hide();
    try {
        const auto d = tahsilat::duzenlemeYukle(m_db, hareketNo);
        if (d) {
            m_tutar->setText(d->tutar);
            m_tip->setCurrentIndex(m_tip->findText(d->tip));
            m_label11->setText(QString::number(d->finansNo));
            m_indirim->setText(d->indirim);
            m_aciklama->setPlainText(d->aciklama);
        }
    } catch (const VeritabaniHatasi &e) {
        hata(e.mesaj());
    }
    ortala(this);
}

void TFormTahsilat3::kaydetClick()
{
    if (m_duzenletahsilat->isChecked())
        return;
    parahareketi::Girdi g;
    g.musteriNo = m_musteriNoGizli->text().toLongLong();
    g.tutar = m_tutar->text();
    g.tip = m_tip->currentIndex() >= 0 ? m_tip->currentText() : QString();
    g.indirim = m_indirim->text();
    g.aciklama = m_aciklama->toPlainText();
    g.kullaniciAdi = anaPencereKullaniciAdi();
    g.kullaniciTuru = anaPencereKullaniciTipi();

    const Denetim d = tahsilat::denetle(g);
    if (!d.ok()) {
        Diyaloglar::instance().mesaj(this, d.mesaj, Diyaloglar::Simge::Uyari);
        if (d.odak == Denetim::Odak::Tip)
            m_tip->setFocus();
        else
            m_tutar->setFocus();
        return;
    }
    parahareketi::Sonuc s;
    try {
        s = tahsilat::kaydet(m_db, g);
    } catch (const VeritabaniHatasi &e) {
        hata(e.mesaj());
        return;
    }
    emit kaydedildi(s.musteriNo);
    if (Diyaloglar::instance().soru(this, tahsilat::Mesaj::Baslik, tahsilat::Mesaj::Eklendi)) {
        // The collection is booked whatever happens to its receipt.
        QString h;
        if (!carirapor::dekontYazdir(m_db, parahareketi::fisAlanlari(s, g, true), true, cariYazici(), &h))
            hata(h);
    }
    close();
}

void TFormTahsilat3::BitBtn2Click()
{
    if (!Diyaloglar::instance().soru(this, tahsilat::Mesaj::SilBaslik, tahsilat::Mesaj::SilSoru))
        return;
    qint64 musteriNo = 0;
    try {
        musteriNo = tahsilat::sil(m_db, m_hareketNo);
    } catch (const VeritabaniHatasi &e) {
        hata(e.mesaj());
        return;
    }
    Diyaloglar::instance().mesaj(this, tahsilat::Mesaj::SilmeBasarili, Diyaloglar::Simge::Bilgi);
    emit silindi(musteriNo);
    close();
}

} // namespace kasa
