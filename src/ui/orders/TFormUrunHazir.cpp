/*
 * Builds the order history window: the shared search bar, a grid bound to GecmisModeli through
 * TeslimRengi, three summary labels, action buttons and a right-click menu. Every box searches
 * only on Enter through siparistakip::ara, which yields a summary or nothing; on a hit the figures
 * and the list are replaced together. The date filter narrows the model's current search, and
 * "Temizle" goes back to every order. Actions take the islemID of the current row; marking reloads
 * and reselects the row, cancelling resets the window. m_ozetSurumu orders summary writes so the
 * deferred opening one cannot overwrite a later one.
 */
#include "ui/orders/TFormUrunHazir.h"

#include "core/clock.h"
#include "core/olcek.h"
#include "core/turkce.h"
#include "services/orders/siparistakip.h"
#include "storage/gecmis.h"
#include "ui/calistir.h"
#include "ui/diyalog.h"
#include "ui/dugmeler.h"
#include "ui/orders/fisonizleme.h"
#include "ui/orders/siparisortak.h"
#include "ui/pencere.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kasa {

using namespace siparisui;

namespace {
// Screen width passed with the current one to ekranOlcegi to scale the 900x560 base size.
constexpr double kReferansGenislik = 1147;
}

// No parent, so a top-level tool window; the session is held in a QPointer, so closeEvent skips it
// once the session object is destroyed.
TFormUrunHazir::TFormUrunHazir(const QSqlDatabase &db, satis::SatisOturumu *oturum)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), m_db(db), m_oturum(oturum)
{
    setObjectName(QStringLiteral("TFormUrunHazir"));
    setWindowTitle(QStringLiteral("GEÇMİŞ KAYITLAR"));

    auto *kok = new QVBoxLayout(this);

    const AramaCubugu arama = aramaCubugu(this, kok, QStringLiteral("Tarih Başlangıç"), QStringLiteral("Tarih Bitiş"),
                                          QStringLiteral("NOT: Aramak için, Enter'a Tıklayınız"));
    m_edit1 = arama.fisNo;
    m_edit2 = arama.ad;
    m_edit3 = arama.telefon;
    m_tarih1 = arama.bas;
    m_tarih2 = arama.bit;
    auto *button1 = arama.filtrele;
    auto *button4 = arama.temizle;

    m_grid = izgara(this, "DBGrid1", QStringLiteral("Geçmiş Kayıtlar"));
    // Mouse events reach the table's viewport, not the view, so the right-click filter sits there.
    m_grid->viewport()->installEventFilter(this);
    kok->addWidget(m_grid, 1);

    auto *ozet = new QHBoxLayout;
    m_label9 = etiket(this, QStringLiteral("Fiş Sayısı : "), "Label9");
    m_label13 = etiket(this, QStringLiteral("Ödenmeyen Toplam Tutar : "), "Label13");
    m_label12 = etiket(this, QStringLiteral("Ödenen Toplam Tutar : "), "Label12");
    // Each summary label is bold and followed by a stretch, spreading the three across the row.
    for (QLabel *l : {m_label9, m_label13, m_label12}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        ozet->addWidget(l);
        ozet->addStretch(1);
    }
    kok->addLayout(ozet);

    auto *alt = new QHBoxLayout;
    auto *s1 = dugme(this, "sButton1", QStringLiteral("FİŞ'İ TEKRAR YAZDIR"), 40);
    auto *s2 = dugme(this, "sButton2", QStringLiteral("FİŞ'İ İPTAL ET"), 40);
    auto *s3 = dugme(this, "sButton3", QStringLiteral("ÖDEME YAPILDI"), 40);
    auto *s4 = dugme(this, "sButton4", QStringLiteral("TESLİM EDİLDİ"), 40);
    auto *kapat = dugme(this, "Button2", QStringLiteral("KAPAT"), 40);
    for (QPushButton *b : {s1, s2, s3, s4, kapat})
        alt->addWidget(b);
    kok->addLayout(alt);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds a menu entry named like its button's counterpart.
    auto eylem = [this](const char *name, const QString &caption) {
        QAction *a = m_popup->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QAction *f1 = eylem("F1", QStringLiteral("Fiş'i Tekrar Yazdır"));
    QAction *f2 = eylem("F2", QStringLiteral("Fişi İptal Et"));
    QAction *n1 = eylem("N1", QStringLiteral("Ödeme Yapıldı"));

    // Clear and filter buttons, then one Enter handler per box; typing itself only reaches
    // aramaKutusuDegisti.
    connect(button4, &QPushButton::clicked, this, &TFormUrunHazir::Button4Click);
    connect(button1, &QPushButton::clicked, this, &TFormUrunHazir::Button1Click);
    connect(m_edit1, &QLineEdit::returnPressed, this, &TFormUrunHazir::Edit1Enter);
    connect(m_edit2, &QLineEdit::returnPressed, this, &TFormUrunHazir::Edit2Enter);
    connect(m_edit3, &QLineEdit::returnPressed, this, &TFormUrunHazir::Edit3Enter);
    for (QLineEdit *e : {m_edit1, m_edit2, m_edit3})
        connect(e, &QLineEdit::textChanged, this, [this, e](const QString &t) { aramaKutusuDegisti(e, t); });
    connect(s1, &QPushButton::clicked, this, &TFormUrunHazir::sButton1Click);
    // Menu entries share the slots of their buttons; "TESLİM EDİLDİ" has no menu entry.
    connect(f1, &QAction::triggered, this, &TFormUrunHazir::sButton1Click);
    connect(s2, &QPushButton::clicked, this, &TFormUrunHazir::sButton2Click);
    connect(f2, &QAction::triggered, this, &TFormUrunHazir::sButton2Click);
    connect(s3, &QPushButton::clicked, this, &TFormUrunHazir::sButton3Click);
    connect(n1, &QAction::triggered, this, &TFormUrunHazir::sButton3Click);
    connect(s4, &QPushButton::clicked, this, &TFormUrunHazir::sButton4Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);

    pencereyiOlcekle(this, QSize(900, 560), ekranOlcegi(ekranGenisligi(), kReferansGenislik));
    ortala(this);

    // Opening: both pickers on today, every order oldest first.
    const QDate bugun = Clock::instance().today();
    // The pickers show today, but the opening list is unfiltered; the dates apply only on "Tarih
    // Filtrele".
    m_tarih1->setDate(bugun);
    m_tarih2->setDate(bugun);
    m_model = new gecmis::GecmisModeli(m_db, this);
    auto *renk = new TeslimRengi(this);
    renk->setSourceModel(m_model);
    m_grid->setModel(renk);
    calistir(this, [&] {
        m_model->goster(gecmis::Arama::hepsi());
        ilkSatiriSec(m_grid);
    });
    // The totals of every order read the whole table; the list shows first and the figures
    // follow, unless a search or filter has already put its own there.
    const int surum = m_ozetSurumu;
    // The zero-delay timer runs once control is back in the event loop, after construction; the
    // timer belongs to this window, so it is dropped if the window is destroyed first. Example:
    // surum is taken as 0; a search before it fires makes m_ozetSurumu 1, and the late summary
    // returns without writing.
    QTimer::singleShot(0, this, [this, surum] {
        if (surum != m_ozetSurumu)
            return;
        calistir(this, [&] {
            MesgulImlec imlec;
            ozetiGoster(gecmis::ozet(m_db, gecmis::Arama::hepsi()));
        });
    });
    // Columns are resizable by hand; the listed ones get fixed start widths.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->setColumnWidth(gecmis::GecmisModeli::VerilisTarihi, 130);
    m_grid->setColumnWidth(gecmis::GecmisModeli::MusteriAdi, 200);
    m_grid->setColumnWidth(gecmis::GecmisModeli::MusteriTelefon, 110);
    m_grid->setColumnWidth(gecmis::GecmisModeli::HizmetNo, 80);
    m_grid->setColumnWidth(gecmis::GecmisModeli::Tutar, 90);
}

TFormUrunHazir::~TFormUrunHazir() = default;

// The counter goes up on every summary shown, which is what the opening timer compares against.
void TFormUrunHazir::ozetiGoster(const gecmis::Ozet &o)
{
    ++m_ozetSurumu;
    degerGoster(m_label9, siparistakip::fisSayisiMetni(o.fisSayisi));
    degerGoster(m_label13, siparistakip::odenmeyenMetni(o.odenmeyen));
    degerGoster(m_label12, siparistakip::odenenMetni(o.odenen));
}

// Reset: pickers on the last 30 days, boxes cleared under the flag, then figures and list for
// every order under a busy cursor.
void TFormUrunHazir::Button4Click()
{
    const QDate bugun = Clock::instance().today();
    m_tarih1->setDate(bugun.addDays(-30));
    m_tarih2->setDate(bugun);
    // Each clear() emits an empty textChanged, which would otherwise call Button4Click again from
    // aramaKutusuDegisti.
    m_temizleniyor = true;
    m_edit1->clear();
    m_edit2->clear();
    m_edit3->clear();
    m_temizleniyor = false;
    calistir(this, [&] {
        MesgulImlec imlec;
        ozetiGoster(gecmis::ozet(m_db, gecmis::Arama::hepsi()));
        m_model->goster(gecmis::Arama::hepsi());
        ilkSatiriSec(m_grid);
    });
}

// Emptying any box, the name box included, resets the whole window; typed text does not search
// here.
void TFormUrunHazir::aramaKutusuDegisti(QLineEdit *kutu, const QString &text)
{
    if (m_temizleniyor)
        return;
    if (text.isEmpty()) {
        Button4Click();
        return;
    }
    if (kutu == m_edit2) {
        // The name box holds upper case only, the Turkish way.
        const QString buyuk = TurkceBuyukHarf(text);
        if (buyuk != text) {
            // setText re-enters this handler with the upper-cased text; the round ends when
            // nothing changes.
            m_edit2->setText(buyuk);
            m_edit2->setCursorPosition(int(buyuk.size()));
        }
    }
}

// Receipt number, telephone or, for any other box, customer name; the search replaces the previous
// one and carries no date filter.
void TFormUrunHazir::ara(QLineEdit *kutu)
{
    const QString metin = kutu->text();
    if (metin.isEmpty()) {
        kutu->setFocus();
        return;
    }
    const gecmis::Arama a = kutu == m_edit1   ? gecmis::Arama::fisNo(metin)
                            : kutu == m_edit3 ? gecmis::Arama::telefon(metin)
                                              : gecmis::Arama::musteriAdi(metin);
    calistir(this, [&] {
        MesgulImlec imlec;
        // The search runs first; only a hit goes on to replace the figures and reload the list
        // with the same search.
        const auto o = siparistakip::ara(m_db, a);
        if (!o)
            return;   // nothing found: list and figures stay as they were
        ozetiGoster(*o);
        m_model->goster(a);
        ilkSatiriSec(m_grid);
    });
}

void TFormUrunHazir::Edit1Enter() { ara(m_edit1); }
void TFormUrunHazir::Edit2Enter() { ara(m_edit2); }
void TFormUrunHazir::Edit3Enter() { ara(m_edit3); }

// Figures and list use the same search and filter, so the totals match the rows shown; the busy
// cursor covers only the summary.
void TFormUrunHazir::Button1Click()
{
    const gecmis::TarihSuzgeci s{m_tarih1->date(), m_tarih2->date()};
    calistir(this, [&] {
        {
            MesgulImlec imlec;
            ozetiGoster(gecmis::ozet(m_db, m_model->arama(), s));
        }
        // The filter narrows the list's current search.
        m_model->goster(m_model->arama(), s);
        ilkSatiriSec(m_grid);
    });
}

// Reads the current row of the grid as a model row; a list with no current row gives 0, which
// every action treats as nothing selected.
qint64 TFormUrunHazir::seciliSiparis() const
{
    const int row = gecerliSatir(m_grid);
    return row < 0 ? 0 : m_model->islemID(row);
}

// siparistakip decides what to print and calls back with the template and printer settings for the
// preview.
void TFormUrunHazir::sButton1Click()
{
    const qint64 id = seciliSiparis();
    if (!id)
        return;
    calistir(this, [&] {
        siparistakip::fisiTekrarYazdir(m_db, id, [this](const siparistakip::FisAyari &ayar) {
            siparisFisiOnizle(this, m_db, ayar);
        });
    });
}

// The callback asks the user through the dialog and returns the answer; only a cancellation that
// went through resets the window.
void TFormUrunHazir::sButton2Click()
{
    const qint64 id = seciliSiparis();
    if (!id)
        return;
    calistir(this, [&] {
        const auto r = siparistakip::iptalEt(m_db, id, [this](const QString &baslik, const QString &soru) {
            return Diyaloglar::instance().soru(this, baslik, soru);
        });
        if (r.iptalEdildi)
            Button4Click();
    });
}

// Paid and delivered differ only in the siparistakip function handed on.
void TFormUrunHazir::sButton3Click() { durumuIsaretle(siparistakip::odemeYapildi); }

void TFormUrunHazir::sButton4Click() { durumuIsaretle(siparistakip::teslimEdildi); }

void TFormUrunHazir::durumuIsaretle(bool (*islem)(const QSqlDatabase &, qint64, const siparistakip::Onay &))
{
    const qint64 id = seciliSiparis();
    if (!id)
        return;
    // The row position is taken before the reload, so the same position is selected again
    // afterwards.
    const int row = gecerliSatir(m_grid);
    // "Already marked" is a warning.
    calistir(
        this,
        [&] {
            const bool isaretlendi = islem(m_db, id, [this](const QString &baslik, const QString &soru) {
                return Diyaloglar::instance().soru(this, baslik, soru);
            });
            if (!isaretlendi)
                return;
            // The row shows its new state; the figures stay as the last search left them.
            m_model->yenile();
            satiriSec(m_grid, row);
            Diyaloglar::instance().mesaj(this, siparistakip::Mesaj::Basarili);
        },
        UyariOlarak);
}

// Opens the menu on right-button release over the grid when the list has rows; the event is still
// passed on.
bool TFormUrunHazir::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == m_grid->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() == Qt::RightButton && m_model->rowCount() > 0)
            m_popup->popup(me->globalPosition().toPoint());
    }
    return QWidget::eventFilter(obj, e);
}

// On close, the sale session's day figure is refreshed in the fixed form and the result shown,
// before the normal close handling.
void TFormUrunHazir::closeEvent(QCloseEvent *e)
{
    // The sale's day figure, read again in the plain form this window writes it.
    if (m_oturum)
        goster(this, m_oturum->gunlukToplamiGuncelle(satis::SatisOturumu::GunBicimi::Sabit));
    QWidget::closeEvent(e);
}

} // namespace kasa
