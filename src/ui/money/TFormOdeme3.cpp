/*
 * Builds the payment window from the shared paraformu pieces and books the payment. The opener
 * calls setKullanici and one of the two open methods, which store the mode and customer and show
 * the customer's name and balance. Kaydet then packs the fields into a parahareketi::Girdi, books
 * it with odeme::kaydet, emits kaydedildi, offers a slip and closes.
 */
#include "ui/money/TFormOdeme3.h"

#include "core/olcek.h"
#include "services/money/odeme.h"
#include "ui/calistir.h"
#include "ui/customers/cari_ortak.h"
#include "ui/dugmeler.h"
#include "ui/money/para_formu.h"
#include "ui/pencere.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kasa {

TFormOdeme3::TFormOdeme3(const QSqlDatabase &db, Secenekler opts, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("TFormOdeme3"));
    setWindowTitle(QStringLiteral("PARA VERİYORUM"));
    cerceveSiz(this);

    auto *kok = new QVBoxLayout(this);
    paraformu::baslikEkle(this, kok, QStringLiteral("PARA VERİYORUM"), QStringLiteral("VERİLEN / ÖDEME"),
                          QStringLiteral("rgb(200, 30, 30)"));

    auto *form = new QFormLayout;
    m_label5 = paraformu::kisiEtiketi(this, form, QStringLiteral("PARA VERDİĞİNİZ KİŞİ"));
    m_tutar = paraformu::tutarAlani(this, form, "odemeMiktari", QStringLiteral("VERDİĞİNİZ PARA MİKTARI"));
    m_tip = paraformu::tipKutusu(this, form, QStringLiteral("ÖDEME TİPİ"));
    m_aciklama = paraformu::aciklamaAlani(this, form);
    m_label1 = paraformu::bakiyeEtiketi(this, form);
    kok->addLayout(form);

    auto *dugmeler = new QHBoxLayout;
    auto *kaydet = dugme(this, "BitBtn1", "Kaydet", 52, dugmeler);
    auto *kapat = dugme(this, "BitBtn3", "KAPAT", 52, dugmeler);
    kok->addLayout(dugmeler);

    new TutarFiltresi(m_tutar, true);
    // Setting "0" inside the handler fires textChanged again with non-empty text, so it stops
    // after one round and the amount never stays empty.
    connect(m_tutar, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            m_tutar->setText(QStringLiteral("0"));
    });
    connect(kaydet, &QPushButton::clicked, this, &TFormOdeme3::BitBtn1Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    // With olcekle set, the factor comes from the screen width; otherwise the window keeps its
    // 560×560 size.
    const double k = opts.olcekle ? ekranOlcegi(ekranGenisligi(this), 1171) : 1.0;
    pencereyiOlcekle(this, QSize(560, 560), k);
}

TFormOdeme3::~TFormOdeme3() = default;

void TFormOdeme3::setKullanici(const QString &ad, const QString &tip)
{
    m_kullaniciAdi = ad;
    m_kullaniciTipi = tip;
}

void TFormOdeme3::ac(Mod mod, qint64 musteriNo)
{
    m_mod = mod;
    m_musteriNo = musteriNo;
    paraformu::musteriGoster(this, m_db, musteriNo, m_label5, m_label1);
    ortala(this);
    m_tutar->setFocus();
}

void TFormOdeme3::anaModdaAc(qint64 musteriNo) { ac(Mod::Ana, musteriNo); }

void TFormOdeme3::finansModundaAc(qint64 musteriNo) { ac(Mod::Finans, musteriNo); }

void TFormOdeme3::BitBtn1Click()
{
    parahareketi::Girdi g;
    g.musteriNo = m_musteriNo;
    g.tutar = m_tutar->text();
    // The type box starts at index -1; with nothing picked an empty type is sent, and the service
    // judges it.
    g.tip = m_tip->currentIndex() >= 0 ? m_tip->currentText() : QString();
    g.aciklama = m_aciklama->toPlainText();
    g.kullaniciAdi = m_kullaniciAdi;
    g.kullaniciTuru = m_kullaniciTipi;

    const auto s = paraformu::kaydiCalistir(this, [&] { return odeme::kaydet(m_db, g); }, m_tutar, m_tip);
    if (!s)
        return;
    // The signal carries the customer number from the booked result, not m_musteriNo.
    emit kaydedildi(s->musteriNo);
    paraformu::fisSor(this, m_db, odeme::Mesaj::Baslik, odeme::Mesaj::Eklendi, parahareketi::fisAlanlari(*s, g, false),
                      false);
    // The window closes after the slip question, whatever the answer.
    close();
}

} // namespace kasa
