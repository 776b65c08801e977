/*
 * Builds the collection window, which is laid out like the payment window plus a discount field,
 * and handles booking and deleting. In the Ana and Finans modes it loads the customer, and Kaydet
 * books the entry with tahsilat::kaydet. In Duzenleme it loads a booked movement by its number and
 * swaps Kaydet for Sil; Sil deletes that movement and emits silindi. setKullanici must come before
 * Kaydet, since the user fields go into the booked entry.
 */
#include "ui/money/TFormTahsilat3.h"

#include "core/olcek.h"
#include "services/money/tahsilat.h"
#include "ui/calistir.h"
#include "ui/customers/cari_ortak.h"
#include "ui/diyalog.h"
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

TFormTahsilat3::TFormTahsilat3(const QSqlDatabase &db, Secenekler opts, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("TFormTahsilat3"));
    setWindowTitle(QStringLiteral("PARA ALIYORUM"));
    cerceveSiz(this);

    auto *kok = new QVBoxLayout(this);
    paraformu::baslikEkle(this, kok, QStringLiteral("PARA ALIYORUM"), QStringLiteral("ALINAN / TAHSİLAT"),
                          QStringLiteral("rgb(0, 150, 70)"));

    auto *form = new QFormLayout;
    m_label5 = paraformu::kisiEtiketi(this, form, QStringLiteral("PARA ALDIĞINIZ KİŞİ"));
    m_tutar = paraformu::tutarAlani(this, form, "tahsilatMiktari", QStringLiteral("ALDIĞINIZ PARA MİKTARI"));
    m_tip = paraformu::tipKutusu(this, form, QStringLiteral("TAHSİLAT TİPİ"));
    m_indirim = paraformu::tutarAlani(this, form, "Edit1", QStringLiteral("GENEL EKSTRA İNDİRİM"));
    m_aciklama = paraformu::aciklamaAlani(this, form);
    m_label1 = paraformu::bakiyeEtiketi(this, form);
    kok->addLayout(form);

    auto *dugmeler = new QHBoxLayout;
    m_sil = dugme(this, "BitBtn2", "Sil", 52, dugmeler);
    // Sil becomes visible only when duzenlemeModundaAc shows it.
    m_sil->hide();
    m_kaydet = dugme(this, "kaydet", "Kaydet", 52, dugmeler);
    auto *kapat = dugme(this, "BitBtn3", "KAPAT", 52, dugmeler);
    kok->addLayout(dugmeler);

    new TutarFiltresi(m_tutar, true);
    // The discount gets the same filter with the other flag value; unlike the amount, an emptied
    // discount stays empty.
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

TFormTahsilat3::~TFormTahsilat3() = default;

void TFormTahsilat3::setKullanici(const QString &ad, const QString &tip)
{
    m_kullaniciAdi = ad;
    m_kullaniciTipi = tip;
}

void TFormTahsilat3::ac(Mod mod, qint64 musteriNo)
{
    m_mod = mod;
    m_musteriNo = musteriNo;
    paraformu::musteriGoster(this, m_db, musteriNo, m_label5, m_label1);
    ortala(this);
    m_tutar->setFocus();
}

void TFormTahsilat3::anaModdaAc(qint64 musteriNo) { ac(Mod::Ana, musteriNo); }

void TFormTahsilat3::finansModundaAc(qint64 musteriNo) { ac(Mod::Finans, musteriNo); }

// Loads a booked collection into the fields, and m_musteriNo comes from the loaded record. If
// loading fails or finds nothing, the fields keep what they held and the window is still centred.
void TFormTahsilat3::duzenlemeModundaAc(qint64 hareketNo)
{
    m_mod = Mod::Duzenleme;
    m_hareketNo = hareketNo;
    // A booked collection is shown to be deleted, not saved again.
    m_sil->show();
    m_kaydet->hide();
    const auto s = calistir(this, [&] { return tahsilat::duzenlemeYukle(m_db, hareketNo); });
    if (s && *s) {
        const auto &d = **s;
        m_musteriNo = d.musteriNo;
        m_tutar->setText(d.tutar);
        // findText gives -1 when the stored type is not in the list, which leaves no type
        // selected.
        m_tip->setCurrentIndex(m_tip->findText(d.tip));
        m_indirim->setText(d.indirim);
        m_aciklama->setPlainText(d.aciklama);
    }
    ortala(this);
}

void TFormTahsilat3::kaydetClick()
{
    // Kaydet is hidden in this mode, but the method is public, so it refuses here rather than book
    // the shown movement again.
    if (m_mod == Mod::Duzenleme)
        return;
    parahareketi::Girdi g;
    g.musteriNo = m_musteriNo;
    g.tutar = m_tutar->text();
    g.tip = m_tip->currentIndex() >= 0 ? m_tip->currentText() : QString();
    g.indirim = m_indirim->text();
    g.aciklama = m_aciklama->toPlainText();
    g.kullaniciAdi = m_kullaniciAdi;
    g.kullaniciTuru = m_kullaniciTipi;

    // The discount widget is passed along with the amount and type widgets.
    const auto s = paraformu::kaydiCalistir(this, [&] { return tahsilat::kaydet(m_db, g); }, m_tutar, m_tip, m_indirim);
    if (!s)
        return;
    emit kaydedildi(s->musteriNo);
    paraformu::fisSor(this, m_db, tahsilat::Mesaj::Baslik, tahsilat::Mesaj::Eklendi,
                      parahareketi::fisAlanlari(*s, g, true), true);
    close();
}

// Deletes m_hareketNo, which only duzenlemeModundaAc sets; tahsilat::sil returns the customer
// number that silindi carries.
void TFormTahsilat3::BitBtn2Click()
{
    if (!Diyaloglar::instance().soru(this, tahsilat::Mesaj::SilBaslik, tahsilat::Mesaj::SilSoru))
        return;
    const auto musteriNo = calistir(this, [&] { return tahsilat::sil(m_db, m_hareketNo); });
    if (!musteriNo)
        return;
    Diyaloglar::instance().mesaj(this, tahsilat::Mesaj::SilmeBasarili, Diyaloglar::Simge::Bilgi);
    emit silindi(*musteriNo);
    close();
}

} // namespace kasa
