/*
 * A frameless customer list with name and telephone search fields above a grid over
 * musteriler::MusteriListesi. Each search re-queries the list and makes the first row current; an
 * empty field switches back to hepsiYenidenEskiye. Choosing a row, by SEÇ or a double click,
 * refuses blacklisted rows, asks the optional Secici callback, then emits musteriSecildi and
 * closes. Column widths follow the grid's width as fixed shares, and the wheel over the grid moves
 * the current row, calling satiraKadarGetir when it goes down.
 */
#include "ui/customers/TFormCARI_LISTESI.h"

#include "core/turkce.h"
#include "services/customers/cariler.h"
#include "storage/musteriler.h"
#include "ui/calistir.h"
#include "ui/customers/cari_ortak.h"
#include "ui/diyalog.h"
#include "ui/ekranklavyesi.h"
#include "ui/pencere.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace kasa {

TFormCARI_LISTESI::TFormCARI_LISTESI(const QSqlDatabase &db, const QString &adArama, const QString &telefonArama,
                                     Secici secici, QWidget *parent)
    : QWidget(parent), m_db(db), m_secici(std::move(secici))
{
    setObjectName(QStringLiteral("TFormCARI_LISTESI"));
    setWindowTitle(QStringLiteral("Cari Listesi"));
    cerceveSiz(this);
    resize(860, 620);

    auto *kok = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    auto *baslik = new QLabel(satirlar("CARİ\r\nLİSTESİ"), this);
    baslik->setObjectName(QStringLiteral("LabelBaslik"));
    QFont bf = baslik->font();
    bf.setBold(true);
    bf.setPointSizeF(bf.pointSizeF() * 1.6);
    baslik->setFont(bf);
    ust->addWidget(baslik);

    auto *alanlar = new QGridLayout;
    auto alanYap = [this, alanlar](const char *ad, const char *etiket, int satir) {
        auto *l = new QLabel(QString::fromUtf8(etiket), this);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setAccessibleName(QString::fromUtf8(etiket));
        e->setMinimumHeight(36);
        l->setBuddy(e);
        alanlar->addWidget(l, satir, 0);
        alanlar->addWidget(e, satir, 1);
        return e;
    };
    m_edit1 = alanYap("Edit1", "Cari Adı", 0);
    m_edit1->setMaxLength(50);
    m_edit2 = alanYap("Edit2", "Telefon", 1);
    m_edit2->setMaxLength(30);
    ust->addLayout(alanlar, 1);
    kok->addLayout(ust);

    auto *dugmeler = new QHBoxLayout;
    auto *klavye = new TiklanirPanel(QStringLiteral("sPanel3"), QStringLiteral("Label3"), QStringLiteral("KLAVYE"), this);
    auto *temizle = new TiklanirPanel(QStringLiteral("sPanel6"), QStringLiteral("Label15"), QStringLiteral("TEMİZLE"), this);
    auto *sec = new TiklanirPanel(QStringLiteral("sPanel2"), QStringLiteral("Label10"), QStringLiteral("SEÇ"), this);
    auto *kapat = new TiklanirPanel(QStringLiteral("sBitBtn4"), QStringLiteral("Label1"), QStringLiteral("KAPAT"), this);
    for (auto *p : {klavye, temizle, sec, kapat})
        dugmeler->addWidget(p);
    kok->addLayout(dugmeler);

    m_liste = new musteriler::MusteriListesi(m_db, musteriler::MusteriListesi::Gorunum::CariListesi, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Cari Listesi"));
    // The row test handed to izgara::hazirla is karaListede, the same test SEC uses to refuse a
    // row.
    izgara::hazirla(m_grid, [this](int r) { return m_liste->karaListede(r); });
    // Eight thousandths of the screen width, rounded: on a 1920-pixel screen, 1920 × 8 / 1000 =
    // 15.36 gives 15.
    const int baslikBoyu = int(std::nearbyint(ekranGenisligi() * 8.0 / 1000));
    auto *baslikModeli = new izgara::BaslikModeli(-1, baslikBoyu, this);
    baslikModeli->setSourceModel(m_liste);
    m_grid->setModel(baslikModeli);
    // The viewport's events pass through eventFilter, where a wheel turn moves the current row.
    m_grid->viewport()->installEventFilter(this);
    kok->addWidget(m_grid, 1);

    auto *ipucu = new QLabel(QStringLiteral("Not: Seçmek için çift tıklayın."), this);
    ipucu->setObjectName(QStringLiteral("Label7"));
    kok->addWidget(ipucu);

    connect(klavye, &TiklanirPanel::tiklandi, this, &TFormCARI_LISTESI::KLAVYE);
    connect(temizle, &TiklanirPanel::tiklandi, this, &TFormCARI_LISTESI::TEMIZLE);
    connect(sec, &TiklanirPanel::tiklandi, this, &TFormCARI_LISTESI::SEC);
    connect(kapat, &TiklanirPanel::tiklandi, this, &QWidget::close);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { SEC(); });

    // The name shows in upper case only, whatever changed it.
    connect(m_edit1, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QString b = TurkceBuyukHarf(t);
        // The text is set again only when the upper-casing changes it. The setText re-enters this
        // slot, but then b equals t, so the loop stops; the cursor goes to the end.
        if (b != t) {
            m_edit1->setText(b);
            m_edit1->setCursorPosition(int(b.size()));
        }
    });
    // A typed key searches with the text as it stands after the key.
    connect(m_edit1, &QLineEdit::textEdited, this, [this] { adAra(m_edit1->text()); });
    // This search runs on every change, typed or set from code, so a telephone prefill from the
    // constructor searches as well.
    connect(m_edit2, &QLineEdit::textChanged, this, [this](const QString &t) { telefonAra(t); });
    // Both fields send their keys through eventFilter, for Down and Enter.
    m_edit1->installEventFilter(this);
    m_edit2->installEventFilter(this);

    // The first fill is by hepsiAdaGore; a failure shows in the error box and construction still
    // carries on.
    calistir(this, [&] {
        m_liste->hepsiAdaGore();
        ilkSatiraGit();
    });
    // setText fires textChanged but not textEdited, so the name search is run by hand here. The
    // upper-casing slot has already run, so adAra gets the upper-cased text.
    if (!adArama.isEmpty()) {
        m_edit1->setText(adArama);
        adAra(m_edit1->text());
    }
    // Setting the telephone text already searches through textChanged; only the first focus is
    // marked to go to this field.
    if (!telefonArama.isEmpty()) {
        m_edit2->setText(telefonArama);
        m_telefonOdak = true;
    }
}

void TFormCARI_LISTESI::ilkSatiraGit()
{
    // On an empty list there is no row 0 to make current.
    if (m_liste->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
}

// An empty name goes back to hepsiYenidenEskiye, not to the hepsiAdaGore order the window opened
// with.
void TFormCARI_LISTESI::adAra(const QString &metin)
{
    calistir(this, [&] {
        if (metin.isEmpty())
            m_liste->hepsiYenidenEskiye();
        else
            m_liste->adIle(metin);
        ilkSatiraGit();
    });
}

void TFormCARI_LISTESI::telefonAra(const QString &metin)
{
    // Surrounding spaces are dropped, so a field of only spaces counts as empty and lists
    // everything.
    const QString t = metin.trimmed();
    calistir(this, [&] {
        if (t.isEmpty())
            m_liste->hepsiYenidenEskiye();
        else
            m_liste->telefonIle(t);
        ilkSatiraGit();
    });
}

// The list is reset first. Clearing the telephone field afterwards, when it held text, fires
// textChanged, and with the now empty text that runs hepsiYenidenEskiye a second time.
void TFormCARI_LISTESI::TEMIZLE()
{
    calistir(this, [&] {
        m_liste->hepsiYenidenEskiye();
        ilkSatiraGit();
    });
    m_edit1->clear();
    m_edit2->clear();
}

void TFormCARI_LISTESI::KLAVYE()
{
    ekranklavyesi::goster(this);
}

void TFormCARI_LISTESI::SEC()
{
    // Row −1 means no current row, so there is nothing to choose.
    const int r = m_grid->currentIndex().row();
    if (r < 0)
        return;
    // A blacklisted row is refused here, the window stays and nothing on the sale screen
    // changes.
    if (m_liste->karaListede(r)) {
        Diyaloglar::instance().mesaj(this, cariler::Mesaj::KaraListede, Diyaloglar::Simge::Uyari);
        return;
    }
    const qint64 no = m_liste->musteriNo(r);
    // Name, telephone, number, note banner and the figures (the sale total in fixed notation).
    if (m_secici && !m_secici(no))
        return;
    // Reached only when there is no Secici or it accepted the number; a false from it keeps the
    // window open and emits nothing.
    emit musteriSecildi(no);
    close();
}

void TFormCARI_LISTESI::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Centring, column sizing and the first focus happen on the first show only, so later shows
    // keep where the user left things.
    if (!m_ilkGosterim)
        return;
    m_ilkGosterim = false;
    ortala(this);
    sutunlariBoyutla();
    (m_telefonOdak ? m_edit2 : m_edit1)->setFocus();
}

void TFormCARI_LISTESI::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    sutunlariBoyutla();
}

void TFormCARI_LISTESI::sutunlariBoyutla()
{
    const double w = m_grid->width();
    // The four shares take 96.83 % of the grid width. On an 800-pixel grid they give 64.4, 340.64,
    // 247.36 and 122.24, rounded to 64, 341, 247 and 122.
    const double pay[] = {8.05, 42.58, 30.92, 15.28};
    for (int i = 0; i < 4; ++i)
        m_grid->setColumnWidth(i, int(std::nearbyint(w * pay[i] / 100)));
}

bool TFormCARI_LISTESI::eventFilter(QObject *o, QEvent *e)
{
    // Down in either field moves the focus into the grid, and Enter searches at once with that
    // field's text. Both keys are consumed, so the line edit never sees them.
    if (e->type() == QEvent::KeyPress && (o == m_edit1 || o == m_edit2)) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Down) {
            m_grid->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == m_edit1)
                adAra(m_edit1->text());
            else
                telefonAra(m_edit2->text());
            return true;
        }
    }
    if (e->type() == QEvent::Wheel && o == m_grid->viewport()) {
        auto *w = static_cast<QWheelEvent *>(e);
        const int delta = w->angleDelta().y();
        if (delta != 0 && m_liste->rowCount() > 0) {
            const int n = QApplication::wheelScrollLines();
            // With no current row, the move starts from row 0.
            const int simdiki = qMax(0, m_grid->currentIndex().row());
            // A negative delta (wheel down) moves n rows forward, and a positive one moves n back:
            // at row 10 with 3 lines per step, one step down targets row 13.
            int hedef = delta < 0 ? simdiki + n : simdiki - n;
            // satiraKadarGetir runs before the clamp, so rowCount may have grown and the target is
            // checked against the new count.
            if (delta < 0)
                m_liste->satiraKadarGetir(hedef);
            // The target is clamped to the rows there are: from row 8 of 10 with n = 3, 11 becomes
            // 9.
            hedef = qBound(0, hedef, m_liste->rowCount() - 1);
            // The current column is kept; when there is none, column 0 is used.
            m_grid->setCurrentIndex(m_grid->model()->index(hedef, qMax(0, m_grid->currentIndex().column())));
            m_grid->viewport()->update();
        }
        return false;   // the grid scrolls as well
    }
    return QWidget::eventFilter(o, e);
}

} // namespace kasa
