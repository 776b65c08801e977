/*
 * Builds the general settings window: the business profile fields stored in the database, the
 * printer, template, print mode and copy count for each of the two order receipts, the on-screen
 * keyboard choice and the look picker. The profile is read once in the constructor and written
 * back by KAYDET, after which the profilDegisti callback runs. Each receipt group has three Kaydet
 * buttons; each saves only its own part through isyeri and confirms with a message. A chosen look
 * is applied at once and stored in the settings.
 */
#include "ui/settings/TFormIsYeriAyari.h"

#include "core/ayarlar.h"
#include "core/olcek.h"
#include "services/admin/isyeri.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/ekranklavyesi.h"
#include "ui/pencere.h"
#include "ui/tema.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kasa {
namespace {

// A small picture of a look: a few controls drawn with its style sheet.
QPixmap temaResmi(const QString &name)
{
    // WA_DontShowOnScreen lets grab() render the sample without showing a window; the sample and
    // its children are destroyed when the function returns.
    QWidget ornek;
    ornek.setAttribute(Qt::WA_DontShowOnScreen);
    ornek.setStyleSheet(tema::stil(name));
    auto *v = new QVBoxLayout(&ornek);
    v->setContentsMargins(4, 4, 4, 4);
    auto *e = new QLineEdit(QStringLiteral("1.234,50"), &ornek);
    v->addWidget(e);
    auto *h = new QHBoxLayout;
    h->addWidget(new QPushButton(QStringLiteral("KAYDET"), &ornek));
    h->addWidget(new QPushButton(QStringLiteral("ÇIKIŞ"), &ornek));
    v->addLayout(h);
    ornek.resize(160, 84);
    // Polishing first makes the style sheet take effect before the grab, so the picture shows the
    // look and not the default style.
    ornek.ensurePolished();
    return ornek.grab();
}

} // namespace

// The window stays on top of the others; profilDegisti may be empty, and then it is not called.
TFormIsYeriAyari::TFormIsYeriAyari(const QSqlDatabase &db, std::function<void()> profilDegisti, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_db(db), m_profilDegisti(std::move(profilDegisti))
{
    setObjectName(QStringLiteral("TFormIsYeriAyari"));
    setWindowTitle(QStringLiteral("Genel Ayarlar"));
    auto *kok = new QVBoxLayout(this);

    // Top bar: the skin picker.
    kok->addWidget(temaSecici());

    auto *govde = new QHBoxLayout;
    kok->addLayout(govde, 1);

    // The business profile.
    auto *profil = new QGroupBox(QStringLiteral("İŞ YERİ BİLGİLERİ"), this);
    profil->setObjectName(QStringLiteral("GroupBoxProfil"));
    auto *form = new QFormLayout(profil);
    // The three arrays run in parallel: index i gives field i's object name, label and maximum
    // length. m_profil keeps the same order, which the loading below and sSpeedButton1Click rely
    // on.
    const char *names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    const char *labels[] = {"İş Yeri Adı", "Yetkili Adı", "Telefon No", "Adres", "E-Posta", "Web Site"};
    const int lengths[] = {50, 50, 30, 255, 50, 50};
    for (int i = 0; i < 6; ++i) {
        auto *e = new QLineEdit(profil);
        e->setObjectName(QString::fromLatin1(names[i]));
        e->setAccessibleName(QString::fromUtf8(labels[i]));
        e->setMaxLength(lengths[i]);
        e->setMinimumHeight(34);
        form->addRow(QString::fromUtf8(labels[i]), e);
        m_profil << e;
    }
    auto *kaydet = dugme(profil, "sSpeedButton1", QStringLiteral("KAYDET"), 40);
    form->addRow(kaydet);
    connect(kaydet, &QPushButton::clicked, this, &TFormIsYeriAyari::sSpeedButton1Click);
    // The keyboard choice sits under the profile: the receipt column is the taller one and
    // must still fit a 768-pixel screen.
    auto *sol = new QVBoxLayout;
    sol->addWidget(profil);
    sol->addWidget(klavyeAyari());
    sol->addStretch(1);
    govde->addLayout(sol, 1);

    auto *formlar = new QVBoxLayout;
    formlar->addWidget(formGrubu(1));
    formlar->addWidget(formGrubu(2));
    govde->addLayout(formlar, 1);

    auto *kapat = dugme(this, "VeresiyeSatis", QStringLiteral("KAPAT"), 40);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    kok->addWidget(kapat);

    pencereyiOlcekle(this, QSize(900, 620), ekranOlcegi(ekranGenisligi(), ReferansGenislik::AnaPencere));

    // The fields are filled only when calistir yields a profile; otherwise they stay empty.
    // degerler must follow the field order above.
    if (const auto s = calistir(this, [&] { return isyeri::profil(m_db); })) {
        const isletme::Profil &p = *s;
        const QString degerler[] = {p.UreticiAdi, p.KisiAdi, p.TelefonNumarasi, p.Adres, p.EpostaAdresi, p.InternetAdresi};
        for (int i = 0; i < 6; ++i)
            m_profil[i]->setText(degerler[i]);
    }
}

// Builds the two boxes for one receipt from its stored settings, where 1 is the first receipt and
// any other number the second. Object names differ per receipt so each control can be found by
// name.
QWidget *TFormIsYeriAyari::formGrubu(int no)
{
    const bool ilk = no == 1;
    const isyeri::Form f = ilk ? isyeri::Form::Birinci : isyeri::Form::Ikinci;
    const isyeri::FormAyari ayar = isyeri::oku(f);

    auto *kutu = new QWidget(this);
    auto *v = new QVBoxLayout(kutu);
    v->setContentsMargins(0, 0, 0, 0);

    auto *g = new QGroupBox(ilk ? QStringLiteral("KAYDET FORM FİŞİ") : QStringLiteral("KAYDET İKİNCİ FORM FİŞİ"), kutu);
    g->setObjectName(ilk ? QStringLiteral("GroupBoxForm1") : QStringLiteral("GroupBoxForm2"));
    auto *grid = new QGridLayout(g);
    auto *yazici = new QComboBox(g);
    yazici->setObjectName(ilk ? QStringLiteral("ComboBox5") : QStringLiteral("ComboBox2"));
    yazici->setAccessibleName(QStringLiteral("Yazıcı"));
    yazici->setEditable(false);
    const QStringList yazicilar = isyeri::yazicilar();
    yazici->addItems(yazicilar);
    // A stored printer is matched case-insensitively. If it is no longer in the list, the index is
    // -1 and the box shows nothing. With nothing stored, the first printer is preselected.
    if (!ayar.yazici.isEmpty()) {
        int i = -1;
        for (int k = 0; k < yazicilar.size(); ++k)
            if (yazicilar[k].compare(ayar.yazici, Qt::CaseInsensitive) == 0) {
                i = k;
                break;
            }
        yazici->setCurrentIndex(i);
    } else {
        yazici->setCurrentIndex(yazicilar.isEmpty() ? -1 : 0);
    }
    auto *tasarim = new QComboBox(g);
    tasarim->setObjectName(ilk ? QStringLiteral("ComboBox3") : QStringLiteral("ComboBox1"));
    tasarim->setAccessibleName(QStringLiteral("Tasarım"));
    tasarim->addItems(isyeri::sablonlar());
    // The template is matched exactly and case-sensitively, unlike the printer; an empty or
    // unknown stored name leaves nothing selected.
    tasarim->setCurrentIndex(ayar.tasarim.isEmpty() ? -1 : tasarim->findText(ayar.tasarim, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    grid->addWidget(new QLabel(QStringLiteral("Yazıcı"), g), 0, 0);
    grid->addWidget(yazici, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tasarım"), g), 1, 0);
    grid->addWidget(tasarim, 1, 1);
    auto *kaydet1 = dugme(g, ilk ? "sBitBtn9" : "sBitBtn1", QStringLiteral("Kaydet"), 40);
    grid->addWidget(kaydet1, 0, 2, 2, 1);
    // Printer and template are saved together from the boxes' current texts; a box with nothing
    // selected gives an empty text.
    connect(kaydet1, &QPushButton::clicked, this, [this, f, yazici, tasarim] {
        isyeri::yaziciVeTasarimKaydet(f, yazici->currentText(), tasarim->currentText());
        Diyaloglar::instance().mesaj(this, isyeri::Mesaj::YaziciKaydedildi);
    });

    // Print mode.
    auto *grup = new QButtonGroup(g);
    const char *radyo[3] = {ilk ? "sRadioButton2" : "sRadioButton1", ilk ? "sRadioButton6" : "sRadioButton3",
                            ilk ? "sRadioButton10" : "sRadioButton4"};
    const char *metin[3] = {"Otomatik Yazdır", "Yazdırmadan Önce Göster", "Yazdırma (Devre Dışı)"};
    // Each radio carries its stored code in the "kod" property, which the save reads back; button
    // ids 0 to 2 index kod.
    const QString kod[3] = {isyeri::ModOtomatik, isyeri::ModOnizle, isyeri::ModYok};
    auto *modSatir = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(metin[i]), g);
        r->setObjectName(QString::fromLatin1(radyo[i]));
        r->setAccessibleName(QString::fromUtf8(metin[i]));
        r->setProperty("kod", kod[i]);
        grup->addButton(r, i);
        modSatir->addWidget(r);
    }
    grup->setExclusive(true);
    // Empty selects the preview; an unknown stored value selects none.
    const QString mod = ayar.mod.isEmpty() ? isyeri::ModOnizle : ayar.mod;
    for (int i = 0; i < 3; ++i)
        if (kod[i] == mod)
            grup->button(i)->setChecked(true);
    auto *kaydet2 = dugme(g, ilk ? "sBitBtn7" : "sBitBtn2", QStringLiteral("Kaydet"), 40);
    modSatir->addWidget(kaydet2);
    grid->addLayout(modSatir, 2, 0, 1, 3);
    // If no button is checked, as after an unknown stored mode, an empty code is saved.
    connect(kaydet2, &QPushButton::clicked, this, [this, f, grup] {
        QAbstractButton *b = grup->checkedButton();
        isyeri::modKaydet(f, b ? b->property("kod").toString() : QString());
        Diyaloglar::instance().mesaj(this, isyeri::Mesaj::ModKaydedildi);
    });
    v->addWidget(g);

    auto *adetKutu = new QGroupBox(QStringLiteral("OTOMATIK YAZDIRMA ADEDİ"), kutu);
    adetKutu->setObjectName(ilk ? QStringLiteral("GroupBoxAdet1") : QStringLiteral("GroupBoxAdet2"));
    auto *h = new QHBoxLayout(adetKutu);
    h->addWidget(new QLabel(QStringLiteral("Yazdırma Adedi :"), adetKutu));
    // An empty stored count shows 1; the text is saved as typed.
    auto *adet = new QLineEdit(ayar.adet.isEmpty() ? QStringLiteral("1") : ayar.adet, adetKutu);
    adet->setObjectName(ilk ? QStringLiteral("Edit11") : QStringLiteral("Edit7"));
    adet->setAccessibleName(QStringLiteral("Yazdırma Adedi"));
    h->addWidget(adet);
    auto *kaydet3 = dugme(adetKutu, ilk ? "sBitBtn10" : "sBitBtn3", QStringLiteral("Kaydet"), 40);
    h->addWidget(kaydet3);
    connect(kaydet3, &QPushButton::clicked, this, [this, f, adet] {
        isyeri::adetKaydet(f, adet->text());
        Diyaloglar::instance().mesaj(this, isyeri::Mesaj::AdetKaydedildi);
    });
    v->addWidget(adetKutu);
    return kutu;
}

QWidget *TFormIsYeriAyari::klavyeAyari()
{
    auto *kutu = new QGroupBox(QStringLiteral("EKRAN KLAVYESİ"), this);
    kutu->setObjectName(QStringLiteral("GroupBoxKlavye"));
    auto *h = new QHBoxLayout(kutu);
    auto *secim = new QCheckBox(QStringLiteral("Dokunmatik ekran klavyesi"), kutu);
    secim->setObjectName(QStringLiteral("DokunmatikKlavye"));
    secim->setAccessibleName(secim->text());
    // The stored state is set before the toggled connection exists, so building the box saves
    // nothing.
    secim->setChecked(ekranklavyesi::ayarAcik());
    h->addWidget(secim);
    // Saved at once; the keyboard is chosen when the program starts.
    connect(secim, &QCheckBox::toggled, this, [this](bool acik) {
        QString hata;
        // The write gives its reason through hata, which is shown instead of the restart note.
        if (!ekranklavyesi::ayarYaz(acik, &hata)) {
            Diyaloglar::instance().mesaj(this, hata, Diyaloglar::Simge::Hata);
            return;
        }
        Diyaloglar::instance().mesaj(this, ekranklavyesi::Mesaj::YenidenBaslat);
    });
    return kutu;
}

QWidget *TFormIsYeriAyari::temaSecici()
{
    auto *kutu = new QGroupBox(QStringLiteral("TEMA :"), this);
    kutu->setObjectName(QStringLiteral("sSkinSelector1"));
    auto *grid = new QGridLayout(kutu);
    auto *grup = new QButtonGroup(kutu);
    grup->setExclusive(true);
    // The first item is the plain look ("0").
    QStringList adlar{tema::Kapali};
    adlar << tema::adlar();
    // Each thumbnail is checked if its name equals the stored one, before its handlers are
    // connected, so building the picker applies no look.
    const QString simdiki = AyarDeposu::okuMetin(Ayar::TEMA);
    for (int i = 0; i < adlar.size(); ++i) {
        const QString ad = adlar[i];
        auto *b = new QToolButton(kutu);
        // Object names follow the list index, so Tema0 is always the plain look.
        b->setObjectName(QStringLiteral("Tema%1").arg(i));
        const QString baslik = ad == tema::Kapali ? QStringLiteral("Düz görünüm") : ad;
        b->setText(baslik);
        b->setAccessibleName(baslik);
        b->setProperty("tema", ad);
        b->setIcon(QIcon(temaResmi(ad)));
        b->setIconSize(QSize(120, 63));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCheckable(true);
        b->setChecked(ad == simdiki);
        grup->addButton(b, i);
        // Six to a row: one row of thumbnails leaves the receipt settings room on a 768-pixel
        // screen under a window manager's title bar.
        grid->addWidget(b, i / 6, i % 6);
        // A thumbnail is chosen by a click or by toggling it (what an accessibility tool does
        // to a checkable button); a click that also toggled it applies the look once.
        connect(b, &QToolButton::toggled, this, [this, ad](bool secili) {
            if (secili)
                temaSec(ad);
        });
        connect(b, &QToolButton::clicked, this, [this, ad] {
            // toggled fires before clicked, so a click that checked the button has already applied
            // the look and is skipped here. A click on the already checked button emits no toggle
            // and applies its look only when it differs from the last look applied in this window.
            if (m_uygulananTema != ad)
                temaSec(ad);
        });
    }
    return kutu;
}

void TFormIsYeriAyari::temaSec(const QString &name)
{
    // The look is applied at once. A name tema does not know is stored as the plain look, and the
    // name is remembered for the click handler.
    tema::uygula(name);
    AyarDeposu::yazMetin(Ayar::TEMA, tema::varMi(name) ? name : tema::Kapali);
    m_uygulananTema = name;
}

void TFormIsYeriAyari::sSpeedButton1Click()
{
    // All six fields are saved as typed; profilDegisti and the confirmation follow only when
    // calistir reports success.
    isletme::Profil p;
    p.UreticiAdi = m_profil[0]->text();
    p.KisiAdi = m_profil[1]->text();
    p.TelefonNumarasi = m_profil[2]->text();
    p.Adres = m_profil[3]->text();
    p.EpostaAdresi = m_profil[4]->text();
    p.InternetAdresi = m_profil[5]->text();
    if (!calistir(this, [&] { isyeri::profilKaydet(m_db, p); }))
        return;
    if (m_profilDegisti)
        m_profilDegisti();
    Diyaloglar::instance().mesaj(this, isyeri::Mesaj::ProfilKaydedildi);
}

void TFormIsYeriAyari::keyPressEvent(QKeyEvent *e)
{
    // Escape closes the window; every other key gets the default handling.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kasa
