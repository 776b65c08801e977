#include "ui/money/TFormOdeme3.h"

#include "core/olcek.h"
#include "services/customers/cari_raporlari.h"
#include "services/money/odeme.h"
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

TFormOdeme3::TFormOdeme3(const QSqlDatabase &db, Secenekler opts, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("TFormOdeme3"));
    setWindowTitle(QStringLiteral("PARA VERİYORUM"));
    cerceveSiz(this);

    auto *kok = new QVBoxLayout(this);
    auto *baslik = new QLabel(QStringLiteral("PARA VERİYORUM"), this);
    baslik->setObjectName(QStringLiteral("LabelBaslik"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont bf = baslik->font();
    bf.setBold(true);
    bf.setPointSizeF(bf.pointSizeF() * 1.8);
    baslik->setFont(bf);
    kok->addWidget(baslik);
    auto *afis = new QLabel(QStringLiteral("VERİLEN / ÖDEME"), this);
    afis->setObjectName(QStringLiteral("LabelAfis"));
    afis->setAlignment(Qt::AlignCenter);
    afis->setStyleSheet(QStringLiteral("background-color: rgb(200, 30, 30); color: white; font-weight: bold; padding: 6px;"));
    kok->addWidget(afis);

    auto *form = new QFormLayout;
    m_label5 = new QLabel(this);
    m_label5->setObjectName(QStringLiteral("Label5"));
    m_label5->setAccessibleName(QStringLiteral("PARA VERDİĞİNİZ KİŞİ"));
    QFont nf = m_label5->font();
    nf.setBold(true);
    m_label5->setFont(nf);
    form->addRow(QStringLiteral("PARA VERDİĞİNİZ KİŞİ"), m_label5);

    m_tutar = new QLineEdit(this);
    m_tutar->setObjectName(QStringLiteral("odemeMiktari"));
    m_tutar->setAccessibleName(QStringLiteral("VERDİĞİNİZ PARA MİKTARI"));
    m_tutar->setMinimumHeight(40);
    m_tutar->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("VERDİĞİNİZ PARA MİKTARI"), m_tutar);

    m_tip = new QComboBox(this);
    m_tip->setObjectName(QStringLiteral("TahsilatTipi"));
    m_tip->setAccessibleName(QStringLiteral("ÖDEME TİPİ"));
    m_tip->addItems(parahareketi::Tipler);
    m_tip->setCurrentIndex(-1);
    m_tip->setMinimumHeight(40);
    form->addRow(QStringLiteral("ÖDEME TİPİ"), m_tip);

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

    auto gizli = [this](const char *ad) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(ad));
        l->hide();
        return l;
    };
    m_label6 = gizli("Label6");
    m_musteriNoGizli = gizli("MusteriNoGizli");
    auto kutu = [this](const char *ad) {
        auto *c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(ad));
        c->hide();
        return c;
    };
    m_gizlimdiForm = kutu("gizlimdiForm");
    m_duzenleodeme = kutu("duzenleodeme");

    auto *dugmeler = new QHBoxLayout;
    auto dugme = [this, dugmeler](const char *ad, const char *yazi) {
        auto *b = new QPushButton(QString::fromUtf8(yazi), this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAccessibleName(QString::fromUtf8(yazi));
        b->setMinimumHeight(52);
        dugmeler->addWidget(b);
        return b;
    };
    auto *kaydet = dugme("BitBtn1", "Kaydet");
    auto *kapat = dugme("BitBtn3", "KAPAT");
    kok->addLayout(dugmeler);

    new TutarFiltresi(m_tutar, true);
    connect(m_tutar, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            m_tutar->setText(QStringLiteral("0"));
    });
    connect(kaydet, &QPushButton::clicked, this, &TFormOdeme3::BitBtn1Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    const double k = opts.olcekle ? ekranOlcegi(ekranGenisligi(this), 1171) : 1.0;
    pencereyiOlcekle(this, QSize(560, 560), k);
}

TFormOdeme3::~TFormOdeme3()
{
    if (m_bayrakBende)
        acikpencere::odeme = false;
}

void TFormOdeme3::hata(const QString &m) { Diyaloglar::instance().mesaj(this, m, Diyaloglar::Simge::Hata); }

void TFormOdeme3::musteriYukle(qint64 musteriNo)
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

void TFormOdeme3::anaModdaAc(qint64 musteriNo)
{
    m_gizlimdiForm->setChecked(true);
    musteriYukle(musteriNo);
    ortala(this);
    m_tutar->setFocus();
}

void TFormOdeme3::finansModundaAc(qint64 musteriNo)
{
    m_duzenleodeme->setChecked(true);
    acikpencere::odeme = m_bayrakBende = true;
    musteriYukle(musteriNo);
    ortala(this);
    m_tutar->setFocus();
}

void TFormOdeme3::BitBtn1Click()
{
    parahareketi::Girdi g;
    g.musteriNo = m_musteriNoGizli->text().toLongLong();
    g.tutar = m_tutar->text();
    g.tip = m_tip->currentIndex() >= 0 ? m_tip->currentText() : QString();
    g.aciklama = m_aciklama->toPlainText();
    g.kullaniciAdi = anaPencereKullaniciAdi();
    g.kullaniciTuru = anaPencereKullaniciTipi();

    const Denetim d = odeme::denetle(g);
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
        s = odeme::kaydet(m_db, g);
    } catch (const VeritabaniHatasi &e) {
        hata(e.mesaj());
        return;
    }
    emit kaydedildi(s.musteriNo);
    if (Diyaloglar::instance().soru(this, odeme::Mesaj::Baslik, odeme::Mesaj::Eklendi)) {
        QString h;
        if (!carirapor::dekontYazdir(m_db, parahareketi::fisAlanlari(s, g, false), false, cariYazici(), &h))
            hata(h);
    }
    close();
}

} // namespace kasa
