// The scenarios (see senaryo.h).  Where a person works in a window, the step drives that
// window as the person would (a click on the sale screen's button, a key in a search box) and
// ends when the window has painted the result; the offscreen platform paints into memory as a
// screen would.  Steps that time a service or read model alone say so in their name.
#include "senaryo.h"

#include "yakalama.h"

#include "core/ayarlar.h"
#include "core/clock.h"
#include "core/money.h"
#include "report/rapor.h"
#include "report/yazici.h"
#include "services/admin/yedekleme.h"
#include "services/customers/cari_raporlari.h"
#include "services/exchange/exceldenaktar.h"
#include "services/exchange/exceldisaaktar.h"
#include "services/exchange/xls_okuyucu.h"
#include "services/money/masraf.h"
#include "services/money/odeme.h"
#include "services/money/tahsilat.h"
#include "services/orders/siparistakip.h"
#include "services/reports/analiz.h"
#include "services/reports/gunsonu.h"
#include "storage/cari.h"
#include "storage/gecmis.h"
#include "storage/iptal.h"
#include "storage/masraflar.h"
#include "storage/musteriler.h"
#include "storage/sepet.h"
#include "storage/sorgu.h"
#include "storage/teslim.h"
#include "storage/veritabani.h"
#include "support/xlsuretici.h"
#include "ui/customers/cari_yazici.h"
#include "ui/report/qtyazici.h"
#include "ui/sale/TMdiForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlRecord>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <filesystem>
#include <freexl.h>
#include <optional>
#include <unistd.h>
#include <xlsxwriter.h>

namespace kasa::olcum {

double hedefMs(Sinif s) { return s == Sinif::Etkilesim ? 50 : s == Sinif::Liste ? 300 : 0; }
const char *sinifAdi(Sinif s) { return s == Sinif::Etkilesim ? "interactive" : s == Sinif::Liste ? "list/report" : "bulk"; }

// ---- Timing a step ----

namespace {
QElapsedTimer *g_saat = nullptr;
double g_bitis = -1;
} // namespace

void adimBitti()
{
    if (g_saat && g_bitis < 0)
        g_bitis = g_saat->nsecsElapsed() / 1e6;
}

double sureOlc(const std::function<void()> &f)
{
    QElapsedTimer t;
    g_saat = &t;
    g_bitis = -1;
    t.start();
    f();
    const double gecen = t.nsecsElapsed() / 1e6;
    g_saat = nullptr;
    return g_bitis >= 0 ? g_bitis : gecen;
}

namespace {

// ---- Windows as the person sees them ----

// Which top-level windows have painted since the last sifirla(), and the first page of a
// report preview.  A window paints its whole tree in one go (one update request), so once a
// paint of the window has been seen and the event loop has come back, it is on the screen.
class BoyaGozcusu : public QObject {
public:
    void sifirla() { m_boyanan.clear(); }
    bool boyandi(QWidget *w) const { return m_boyanan.contains(w); }

    // Waiting for a preview: at the first paint of a page, the preview is closed once that
    // paint is done, and the step's time ends there.
    bool onizlemeBekleniyor = false;
    // The memory walk: before the preview closes, what a person may do in it that holds the
    // most (every page laid out, a search over all of them).
    std::function<void(QWidget *)> onizlemedeYuru;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        m_boyanan.insert(w->window());
        if (onizlemeBekleniyor && o->inherits("kasa::rapor::OnizlemeSayfasi")) {
            onizlemeBekleniyor = false;
            QPointer<QWidget> pencere = w->window();
            QTimer::singleShot(0, pencere, [this, pencere] {
                adimBitti();
                if (onizlemedeYuru && pencere)
                    onizlemedeYuru(pencere);
                if (auto *d = qobject_cast<QDialog *>(pencere.data()))
                    d->reject();
                else if (pencere)
                    pencere->close();
            });
        }
        return false;
    }

private:
    QSet<QWidget *> m_boyanan;
};

BoyaGozcusu *g_gozcu = nullptr;

QSet<QWidget *> acikPencereler()
{
    QSet<QWidget *> s;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            s.insert(w);
    return s;
}

QWidget *yeniPencere(const QSet<QWidget *> &onceki)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !onceki.contains(w) && w->isWindow() && !w->inherits("QMenu"))
            return w;
    return nullptr;
}

// Lets the event loop run until `w` has painted; a window that stays unpainted is painted
// at once (as a screen would show it).
void boyananaKadar(QWidget *w)
{
    for (int i = 0; i < 50 && !g_gozcu->boyandi(w); ++i)
        QCoreApplication::processEvents();
    if (!g_gozcu->boyandi(w))
        w->repaint();
}

// Runs `tetik` (a click that opens a window) and waits for the window's first paint.
QWidget *pencereAc(const std::function<void()> &tetik, const QString &ne)
{
    const QSet<QWidget *> onceki = acikPencereler();
    g_gozcu->sifirla();
    tetik();
    QWidget *w = yeniPencere(onceki);
    if (!w)
        dur(ne + QStringLiteral(": no window opened"));
    boyananaKadar(w);
    return w;
}

// Runs `tetik` (a click that opens a report preview) until the preview has painted its first
// page; the preview is then closed.  Works for a modal preview (the click returns once it is
// closed) and for one that opens and lays out its pages later (the loop runs until then).
void belgeAc(const std::function<void()> &tetik, const QString &ne)
{
    g_gozcu->onizlemeBekleniyor = true;
    tetik();
    QElapsedTimer t;
    t.start();
    while (g_gozcu->onizlemeBekleniyor && t.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (g_gozcu->onizlemeBekleniyor) {
        g_gozcu->onizlemeBekleniyor = false;
        dur(ne + QStringLiteral(": the preview painted no page within two minutes"));
    }
    // The preview closes from the event loop after its paint.
    QCoreApplication::processEvents();
}

// One key typed into `w`, Turkish letters included (they have no key code of their own here).
void tusaBas(QWidget *w, QChar c)
{
    const Qt::Key k = c.unicode() < 128 && c.isLetterOrNumber() ? Qt::Key(c.toUpper().unicode())
                      : c == QLatin1Char(' ')                    ? Qt::Key_Space
                                                                 : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Press, w, k, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, k, QString(c), Qt::NoModifier);
}

void pencereleriKapat(const QSet<QWidget *> &kalacak)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !kalacak.contains(w) && !w->inherits("QMenu"))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What a grid shows once its model is set: the first screenful of cells.
void ilkEkran(const QAbstractItemModel &m, int satir = 25)
{
    const int r = std::min(satir, m.rowCount()), c = m.columnCount();
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            m.data(m.index(i, j));
}

// The first row of `sql` on the program's connection (a file or a server database).
std::vector<QString> ilkSatir(const QSqlDatabase &db, const char *sql)
{
    std::vector<QString> out;
    Sorgu q(db, QString::fromUtf8(sql));
    q.exec();
    if (q.next())
        for (int i = 0; i < q.query().record().count(); ++i)
            out.push_back(q.value(i).toString());
    if (out.empty())
        dur(QStringLiteral("veritabanında beklenen kayıt yok: %1").arg(QString::fromUtf8(sql)));
    return out;
}

} // namespace

struct Senaryolar::Ic {
    Ortam o;
    QDate bugun;
    // Who the scenarios work with, picked once (not timed).
    QString agirNo, agirTel, olaganNo, olaganAd, olaganTel, fisNo, nadirAd;
    qint64 agir = 0, olagan = 0;
    QString arananAd = QStringLiteral("AYŞE YILMAZ");

    BoyaGozcusu gozcu;
    rapor::KayitYazici kayitYazici;
    rapor::QtYazici qtYazici;
    std::unique_ptr<TMdiForm> ana;
    QSet<QWidget *> kalacak;   // the sale screen

    std::unique_ptr<Veritabani> acilisVt;
    std::unique_ptr<TMdiForm> acilisAna;

    QPointer<QWidget> pencere;   // a window a scenario keeps open between its steps
    std::unique_ptr<musteriler::MusteriListesi> finansListe;
    std::unique_ptr<cari::HareketListesi> finansHareket, ekstreListe;
    std::unique_ptr<gecmis::GecmisModeli> gm;
    std::unique_ptr<teslim::TeslimModeli> tBugun, tYarin;
    std::unique_ptr<teslim::IslemModeli> tiBugun, tiYarin;
    std::unique_ptr<iptal::IptalModeli> im;
    std::unique_ptr<masraflar::MasrafModeli> mm;
    std::optional<raporlar::EkrandakiDegerler> gunSonu;

    QString disaKlasor, kitap, yedekAdi, yedekDosyasi, kopyaDosyasi;
    QList<Senaryo> liste;

    void sec();
    void kur();
    void ekle(Senaryo s) { liste << std::move(s); }
    static QList<Adim> tek(std::function<void()> f) { return QList<Adim>{{QString(), std::move(f), {}}}; }

    QPushButton *dugme(const char *ad) const
    {
        auto *b = ana->findChild<QPushButton *>(QString::fromLatin1(ad));
        if (!b)
            dur(QStringLiteral("the sale screen has no button %1").arg(QLatin1String(ad)));
        return b;
    }
    QAction *eylem(const char *ad) const
    {
        auto *a = ana->findChild<QAction *>(QString::fromLatin1(ad));
        if (!a)
            dur(QStringLiteral("the sale screen has no menu item %1").arg(QLatin1String(ad)));
        return a;
    }
    // The customer picked on the sale screen, as the telephone search (Enter) picks it.
    void musteriSec(const QString &tel)
    {
        ana->findChild<QLineEdit *>(QStringLiteral("Edit5"))->setText(tel);
        ana->telefonlaAra();
        QCoreApplication::processEvents();
    }
    template <class T>
    T *alan(const char *ad) const
    {
        T *w = pencere ? pencere->findChild<T *>(QString::fromLatin1(ad)) : nullptr;
        if (!w)
            dur(QStringLiteral("the open window has no %1").arg(QLatin1String(ad)));
        return w;
    }
};

void Senaryolar::Ic::sec()
{
    const QSqlDatabase &h = o.db;
    // The heaviest customer with a telephone of its own (the sale screen picks it by telephone).
    const auto a = ilkSatir(h, "SELECT h.MusteriNo, m.TelefonNumarasi FROM (SELECT MusteriNo, count(*) AS n FROM "
                               "cariHareketleri GROUP BY MusteriNo ORDER BY n DESC LIMIT 20) h JOIN Musteriler m ON "
                               "m.MusteriNo = CAST(h.MusteriNo AS INTEGER) WHERE length(m.TelefonNumarasi) = 11 AND (SELECT count(*) FROM "
                               "Musteriler x WHERE x.TelefonNumarasi = m.TelefonNumarasi) = 1 ORDER BY h.n DESC LIMIT 1");
    agirNo = a[0];
    agirTel = a[1];
    const auto u = ilkSatir(h, "SELECT MusteriNo, AdiSoyadi, TelefonNumarasi FROM Musteriler WHERE BabaAdi <> '1' AND "
                               "length(TelefonNumarasi) = 11 AND MusteriNo >= (SELECT max(MusteriNo) / 2 FROM Musteriler) "
                               "ORDER BY MusteriNo LIMIT 1");
    olaganNo = u[0];
    olaganAd = u[1];
    olaganTel = u[2];
    fisNo = ilkSatir(h, "SELECT HizmetNo FROM uretim_hizmet WHERE islemID >= (SELECT max(islemID) / 2 FROM uretim_hizmet) "
                        "ORDER BY islemID LIMIT 1")[0];
    // The name fewest customers share, of those at least two share: the sale screen then opens
    // the customer list at every size (a larger shop has no name only one customer carries, and
    // a name picked at once is another, much shorter, operation).
    nadirAd = ilkSatir(h, "SELECT AdiSoyadi FROM Musteriler WHERE BabaAdi <> '1' AND AdiSoyadi <> '' "
                          "GROUP BY AdiSoyadi HAVING count(*) >= 2 ORDER BY count(*), AdiSoyadi LIMIT 1")[0];
    agir = agirNo.toLongLong();
    olagan = olaganNo.toLongLong();
}

Senaryolar::Senaryolar(const Ortam &ortam) : d(std::make_unique<Ic>())
{
    d->o = ortam;
    d->bugun = Clock::instance().today();
    d->disaKlasor = QDir(ortam.gecici).filePath(QStringLiteral("disa"));
    d->kitap = QDir(ortam.gecici).filePath(QStringLiteral("aktar.xls"));
    d->yedekAdi = QDir(ortam.gecici).filePath(QStringLiteral("yedek"));
    d->yedekDosyasi = yedekleme::hedefAdi(d->yedekAdi, d->bugun);
    d->kopyaDosyasi = QDir(ortam.gecici).filePath(QStringLiteral("kopya.db"));
    g_gozcu = &d->gozcu;
    if (d->o.db.isValid()) {
        qApp->installEventFilter(&d->gozcu);
        d->sec();
        // Documents are previewed as the program previews them; the order receipt goes to a
        // printer that records it (laid out as for paper, no device needed).
        cariYaziciKur(&d->qtYazici);
        TMdiForm::Secenekler s;
        s.sifreEkrani = false;
        d->ana = std::make_unique<TMdiForm>(d->o.db, s);
        d->ana->setYazici(&d->kayitYazici);
        d->ana->show();
        QCoreApplication::processEvents();
        d->kalacak = acikPencereler();
        if (d->ana->hizliButonlar().size() < 5)
            dur(QStringLiteral("the catalogue has fewer than five quick buttons"));
        QDir().mkpath(d->disaKlasor);
        test::XlsSayfa x{exceldenaktar::SayfaAdi, {{QStringLiteral("ADI SOYADI"), QStringLiteral("TELEFON")}}};
        const char *adlar[] = {"AYŞE", "FATMA", "MEHMET", "ALİ", "ZEYNEP", "HASAN", "ELİF", "MURAT"};
        const char *soyadlar[] = {"YILMAZ", "KAYA", "DEMİR", "ŞAHİN", "ÇELİK", "ÖZTÜRK", "AYDIN", "KOÇ"};
        // Telephones out of the generated range, so that every row adds a customer.
        for (int i = 0; i < 10000; ++i)
            x.satirlar << QVariantList{QStringLiteral("%1 %2").arg(QString::fromUtf8(adlar[i % 8]), QString::fromUtf8(soyadlar[(i / 8) % 8])),
                                       QStringLiteral("0560%1").arg(i, 7, 10, QLatin1Char('0'))};
        if (!test::xlsYaz(d->kitap, {x}))
            dur(QStringLiteral("could not write the import workbook"));
    }
    d->kur();
}

Senaryolar::~Senaryolar()
{
    kapat();
    d->ana.reset();
    cariYaziciKur(nullptr);
    qApp->removeEventFilter(&d->gozcu);
    g_gozcu = nullptr;
}

const QList<Senaryo> &Senaryolar::liste() const { return d->liste; }

void Senaryolar::yuruyusIcin()
{
    d->gozcu.onizlemedeYuru = [](QWidget *w) {
        auto *son = w->findChild<QPushButton *>(QStringLiteral("btnSonSayfa"));
        auto *arama = w->findChild<QLineEdit *>(QStringLiteral("edtBul"));
        auto *bul = w->findChild<QPushButton *>(QStringLiteral("btnBul"));
        auto *bulunan = w->findChild<QLabel *>(QStringLiteral("lblBulunan"));
        if (!son || !arama || !bul || !bulunan)
            return;
        QElapsedTimer t0;
        t0.start();
        if (son->isEnabled())
            son->click();
        if (qEnvironmentVariableIsSet("KASAVERO_OLC_AYRINTI"))
            std::fprintf(stderr, "  [walk] %s: last page %s in %lld ms\n", qPrintable(w->windowTitle()),
                         qPrintable(w->findChild<QLabel *>(QStringLiteral("lblSayfaSayisi"))->text()), t0.elapsed());
        // A text on many pages, then one on none: each search goes over every page.
        for (const QString &metin : {QStringLiteral("YILMAZ"), QStringLiteral("QZXW YOKKİ")}) {
            arama->setText(metin);
            bul->click();
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 600000 && (bulunan->text().isEmpty() || bulunan->text().endsWith(u'+')
                                            || bulunan->text().startsWith(QStringLiteral("Aran"))))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (qEnvironmentVariableIsSet("KASAVERO_OLC_AYRINTI"))
                std::fprintf(stderr, "  [walk] find \"%s\": %s in %lld ms\n", qPrintable(metin), qPrintable(bulunan->text()),
                             t.elapsed());
        }
    };
}

void Senaryolar::kapat()
{
    pencereleriKapat(d->kalacak);
    d->pencere = nullptr;
    d->finansListe.reset();
    d->finansHareket.reset();
    d->ekstreListe.reset();
    d->gm.reset();
    d->tBugun.reset();
    d->tYarin.reset();
    d->tiBugun.reset();
    d->tiYarin.reset();
    d->im.reset();
    d->mm.reset();
}

void Senaryolar::Ic::kur()
{
    const auto kapatAcik = [this] { pencereleriKapat(kalacak); };

    // Start-up: the database opened as the program opens it, the sale screen built, shown and
    // painted, with its start-up password window.
    ekle({QStringLiteral("startup"), QStringLiteral("Start-up to a painted sale screen"), Sinif::Liste, Tur::Okuma,
          tek([this] {
              QString err;
              acilisVt = Veritabani::ac(o.yol, &err);
              if (!acilisVt)
                  dur(err);
              g_gozcu->sifirla();
              acilisAna = std::make_unique<TMdiForm>(acilisVt->db());
              acilisAna->show();
              boyananaKadar(acilisAna.get());
          }),
          {},
          [this] {
              // The password window goes as it would after the password.
              for (QWidget *w : QApplication::topLevelWidgets())
                  if (w->objectName() == QLatin1String("TFormGUVENLIK"))
                      w->close();
              acilisAna.reset();
              QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
              acilisVt.reset();
          },
          {}, {}, true, QStringLiteral("bare: open a raw connection and run the start-up's statements")});

    // ---- The sale screen ----
    ekle({QStringLiteral("quick_button"), QStringLiteral("Quick-button press (line into the basket)"), Sinif::Etkilesim,
          Tur::Yazma, tek([this] {
              g_gozcu->sifirla();
              ana->hizliButonlar().at(0)->click();
              boyananaKadar(ana.get());
          })});
    ekle({QStringLiteral("order_complete"), QStringLiteral("Completing an order of five lines (Kaydet, receipt printed)"),
          Sinif::Etkilesim, Tur::Yazma, tek([this] {
              g_gozcu->sifirla();
              ana->Button3Click();
              boyananaKadar(ana.get());
          }),
          [this] {
              ana->Button29Click();
              for (int i = 0; i < 5; ++i)
                  ana->hizliButonlar().at(i)->click();
              ana->findChild<QComboBox *>(QStringLiteral("comboMusteriAdi"))->setEditText(olaganAd);
              ana->findChild<QLineEdit *>(QStringLiteral("Edit5"))->setText(olaganTel);
              if (ana->sepetModeli()->rowCount() != 5)
                  dur(QStringLiteral("the basket should hold five lines"));
          },
          [this] {
              if (!kayitYazici.son())
                  dur(QStringLiteral("the order was not completed (no receipt printed)"));
              kayitYazici.kayitlar.clear();
          }});
    ekle({QStringLiteral("sale_phone_search"), QStringLiteral("Sale screen: customer by telephone (Enter)"), Sinif::Etkilesim,
          Tur::Okuma, tek([this] {
              g_gozcu->sifirla();
              QTest::keyClick(ana->findChild<QLineEdit *>(QStringLiteral("Edit5")), Qt::Key_Return);
              boyananaKadar(ana.get());
          }),
          [this] {
              ana->Button29Click();
              ana->findChild<QLineEdit *>(QStringLiteral("Edit5"))->setText(olaganTel);
          }});
    // The name box: a name few customers share, then Enter: the customer list opens with the
    // name, and counts until it has painted.
    ekle({QStringLiteral("sale_name_rare"), QStringLiteral("Sale screen: customer by a rare name (Enter)"),
          Sinif::Etkilesim, Tur::Okuma, tek([this] {
              const QSet<QWidget *> onceki = acikPencereler();
              g_gozcu->sifirla();
              QTest::keyClick(ana->findChild<QComboBox *>(QStringLiteral("comboMusteriAdi")), Qt::Key_Return);
              QWidget *w = yeniPencere(onceki);
              boyananaKadar(w ? w : ana.get());
          }),
          [this] {
              ana->Button29Click();
              ana->findChild<QComboBox *>(QStringLiteral("comboMusteriAdi"))->setEditText(nadirAd);
          },
          kapatAcik});

    // ---- Each window's first open, from its button on the sale screen to its first paint ----
    struct Acilis {
        const char *kod, *ad, *dugme, *eylem;
        const char *musteri;   // "olagan": a customer picked first (the window is for it)
    };
    const Acilis acilislar[] = {
        {"open_customer_list", "Customer list (Müşteri Listesi)", "Button25", nullptr, nullptr},
        {"open_finance", "Finance screen (CARİ MÜŞTERİ)", "sButton6", nullptr, nullptr},
        {"open_history", "Order history", "Button2", nullptr, nullptr},
        {"open_deliveries", "Deliveries", "sButton7", nullptr, nullptr},
        {"open_cancelled", "Cancelled orders", "sButton2", nullptr, nullptr},
        {"open_expenses", "Expenses", "sButton5", nullptr, nullptr},
        {"open_analysis", "Analysis", nullptr, "D1", nullptr},
        {"open_period_report", "Period report", "Button7", nullptr, nullptr},
        {"open_catalogue", "Operations catalogue", nullptr, "YaplacaklemEkleSil1", nullptr},
        {"open_workplace", "Workplace settings", nullptr, "N2", nullptr},
        {"open_collection", "Collection for the picked customer (Ödeme Al)", "Button9", nullptr, "olagan"},
        {"open_payment", "Payment for the picked customer (Ödeme Yap)", "Button8", nullptr, "olagan"},
    };
    for (const Acilis &a : acilislar) {
        // A window's opening is held to the target of a list, as the start-up is.
        Senaryo s{QString::fromLatin1(a.kod), QStringLiteral("Window opens and paints: %1").arg(QString::fromUtf8(a.ad)),
                  Sinif::Liste, Tur::Okuma,
                  tek([this, a] {
                      pencereAc([&] { a.dugme ? dugme(a.dugme)->click() : eylem(a.eylem)->trigger(); },
                                QString::fromLatin1(a.kod));
                  }),
                  {}, kapatAcik};
        if (a.musteri)
            s.once = [this] {
                ana->Button29Click();
                musteriSec(olaganTel);
            };
        s.pencere = true;
        ekle(std::move(s));
    }

    // ---- Documents: from the button to the preview's first page on the screen ----
    // The sale screen sends customer documents to its own printer when one is set (the
    // recording one here, for the receipts); a document scenario wants the preview instead.
    auto belgeyiOnizle = [this](const char *buton, const QString &ne) {
        ana->setYazici(nullptr);
        belgeAc([this, buton] { dugme(buton)->click(); }, ne);
        ana->setYazici(&kayitYazici);
    };
    ekle({QStringLiteral("print_balance_list"),
          QStringLiteral("Balance list preview, first page (Alacak Raporu / Müşteriler Raporu)"), Sinif::Liste,
          Tur::Okuma, tek([this, belgeyiOnizle] { belgeyiOnizle("Button6", QStringLiteral("print_balance_list")); }),
          {}, kapatAcik});
    liste.last().pencere = true;
    ekle({QStringLiteral("print_statement_heaviest"),
          QStringLiteral("Statement preview of the heaviest customer, first page (Detaylı Ekstre)"), Sinif::Liste,
          Tur::Okuma,
          tek([this, belgeyiOnizle] { belgeyiOnizle("Button5", QStringLiteral("print_statement_heaviest")); }),
          [this] {
              ana->Button29Click();
              musteriSec(agirTel);
          },
          kapatAcik});
    liste.last().pencere = true;

    // The expenses window's printout lists every expense the window lists (all of them).
    ekle({QStringLiteral("print_expenses"), QStringLiteral("Expenses list preview, every expense, first page (RAPORLA)"),
          Sinif::Liste, Tur::Okuma, tek([this] {
              belgeAc([this] { alan<QPushButton>("BitBtn2")->click(); }, QStringLiteral("print_expenses"));
          }),
          [this] {
              pencereleriKapat(kalacak);
              pencere = pencereAc([this] { dugme("sButton5")->click(); }, QStringLiteral("expenses"));
          },
          kapatAcik});
    liste.last().pencere = true;

    // ---- The customer list window: a search per key, the worst key counts ----
    auto listeAcik = [this] {
        if (!pencere)
            pencere = pencereAc([this] { dugme("Button25")->click(); }, QStringLiteral("customer list"));
    };
    auto tuslar = [this](const QString &metin, const char *kutu) {
        QList<Adim> out;
        for (int i = 1; i <= metin.size(); ++i) {
            const QString onceki = metin.left(i - 1), tus = metin.mid(i - 1, 1);
            out << Adim{metin.left(i),
                        [this, tus, kutu] {
                            g_gozcu->sifirla();
                            tusaBas(alan<QLineEdit>(kutu), tus.at(0));
                            boyananaKadar(pencere);
                        },
                        [this, onceki, kutu] {
                            auto *e = alan<QLineEdit>(kutu);
                            e->setText(onceki);
                            e->setCursorPosition(int(onceki.size()));
                            QCoreApplication::processEvents();
                        }};
        }
        return out;
    };
    ekle({QStringLiteral("customer_name_keys"), QStringLiteral("Customer list: name search (\"AYŞE YIL\"), worst key"),
          Sinif::Etkilesim, Tur::Okuma, tuslar(QStringLiteral("AYŞE YIL"), "Edit1"), listeAcik});
    ekle({QStringLiteral("customer_name_nomatch_keys"),
          QStringLiteral("Customer list: a name that matches nobody (\"QZXW YOKKİ\"), worst key"), Sinif::Etkilesim,
          Tur::Okuma, tuslar(QStringLiteral("QZXW YOKKİ"), "Edit1"), listeAcik});
    ekle({QStringLiteral("customer_phone_keys"), QStringLiteral("Customer list: telephone search, worst key"),
          Sinif::Etkilesim, Tur::Okuma, tuslar(olaganTel.isEmpty() ? QStringLiteral("05") : olaganTel, "Edit2"), listeAcik});

    // ---- The analysis windows: opened, a period pressed, painted ----
    struct DonemPenceresi {
        const char *kod, *ad, *dugme, *eylem, *donem;
        bool birYil;
    };
    const DonemPenceresi donemPencereleri[] = {
        {"analysis_window_all", "Analysis window: opened, Tüm Zamanlar shown", nullptr, "D1", "ButtonTumZamanlar", false},
        {"analysis_window_year", "Analysis window: opened, one-year range shown", nullptr, "D1", "ButtonTarihFiltrele", true},
        {"period_report_window_all", "Period report window: opened, Tüm Zamanlar shown", "Button7", nullptr,
         "ButtonTumZamanlar", false},
        {"period_report_window_year", "Period report window: opened, one-year range shown", "Button7", nullptr,
         "ButtonTarihFiltrele", true},
    };
    for (const DonemPenceresi &p : donemPencereleri) {
        ekle({QString::fromLatin1(p.kod), QString::fromUtf8(p.ad), Sinif::Liste, Tur::Okuma, tek([this, p] {
                  pencere = pencereAc([&] { p.dugme ? dugme(p.dugme)->click() : eylem(p.eylem)->trigger(); },
                                      QString::fromLatin1(p.kod));
                  if (p.birYil) {
                      alan<QDateEdit>("DateTarihBaslangic")->setDate(bugun.addYears(-1).addDays(1));
                      alan<QDateEdit>("DateTarihBitis")->setDate(bugun);
                  }
                  g_gozcu->sifirla();
                  alan<QPushButton>(p.donem)->click();
                  boyananaKadar(pencere);
              }),
              {}, kapatAcik});
        liste.last().pencere = true;
    }

    // ---- Order history (read model and service) ----
    auto gecmisHazir = [this] {
        if (!gm)
            gm = std::make_unique<gecmis::GecmisModeli>(o.db);
    };
    auto gecmisAra = [this](const gecmis::Arama &a) {
        return [this, a] {
            const auto r = siparistakip::ara(o.db, a);
            if (!r)
                dur(QStringLiteral("history search found nothing: ") + a.metin);
            gm->goster(a);
            ilkEkran(*gm);
        };
    };
    ekle({QStringLiteral("history_open_rows"), QStringLiteral("Order history: first rows (model)"), Sinif::Liste,
          Tur::Okuma, tek([this] {
              gm->goster(gecmis::Arama::hepsi());
              ilkEkran(*gm);
          }),
          gecmisHazir});
    ekle({QStringLiteral("history_open_totals"), QStringLiteral("Order history: count and totals (service)"), Sinif::Liste,
          Tur::Okuma, tek([this] { gecmis::ozet(o.db, gecmis::Arama::hepsi()); })});
    ekle({QStringLiteral("history_search_receipt"), QStringLiteral("Order history: receipt-number search (model)"),
          Sinif::Etkilesim, Tur::Okuma, tek(gecmisAra(gecmis::Arama::fisNo(fisNo))), gecmisHazir});
    ekle({QStringLiteral("history_search_phone"), QStringLiteral("Order history: telephone search (model)"),
          Sinif::Etkilesim, Tur::Okuma, tek(gecmisAra(gecmis::Arama::telefon(olaganTel))), gecmisHazir});
    ekle({QStringLiteral("history_search_name"), QStringLiteral("Order history: name search, \"AYŞE YILMAZ\" (model)"),
          Sinif::Etkilesim, Tur::Okuma, tek(gecmisAra(gecmis::Arama::musteriAdi(arananAd))), gecmisHazir});
    ekle({QStringLiteral("history_date_filter"), QStringLiteral("Order history: date filter, last 30 days (model)"),
          Sinif::Liste, Tur::Okuma, tek([this] {
              const gecmis::TarihSuzgeci s{bugun.addDays(-30), bugun};
              gecmis::ozet(o.db, gecmis::Arama::hepsi(), s);
              gm->goster(gecmis::Arama::hepsi(), s);
              ilkEkran(*gm);
          }),
          gecmisHazir});

    // ---- Deliveries: today's and tomorrow's orders with the lines of the first of each ----
    auto teslimHazir = [this] {
        if (!tBugun) {
            tBugun = std::make_unique<teslim::TeslimModeli>(o.db);
            tYarin = std::make_unique<teslim::TeslimModeli>(o.db);
            tiBugun = std::make_unique<teslim::IslemModeli>(o.db);
            tiYarin = std::make_unique<teslim::IslemModeli>(o.db);
        }
    };
    auto islemler = [](teslim::TeslimModeli &m, teslim::IslemModeli &i) {
        i.siparis(m.rowCount() > 0 ? std::optional<qint64>(m.hizmetNo(0)) : std::nullopt);
        ilkEkran(m);
        ilkEkran(i);
    };
    ekle({QStringLiteral("deliveries_open"), QStringLiteral("Deliveries: today's and tomorrow's lists (model)"),
          Sinif::Liste, Tur::Okuma, tek([this, islemler] {
              tBugun->gun(bugun);
              islemler(*tBugun, *tiBugun);
              tYarin->gun(bugun.addDays(1));
              islemler(*tYarin, *tiYarin);
          }),
          teslimHazir});
    ekle({QStringLiteral("deliveries_range"), QStringLiteral("Deliveries: date range, last 30 days (model)"), Sinif::Liste,
          Tur::Okuma, tek([this, islemler] {
              tYarin->aralik(bugun.addDays(-30), bugun);
              islemler(*tYarin, *tiYarin);
          }),
          teslimHazir});

    // ---- Cancelled orders ----
    ekle({QStringLiteral("cancelled_name_search"), QStringLiteral("Cancelled orders: name search, \"AYŞE YILMAZ\" (model)"),
          Sinif::Etkilesim, Tur::Okuma, tek([this] {
              im->goster(iptal::Arama::musteriAdi(arananAd));
              ilkEkran(*im);
          }),
          [this] {
              if (!im)
                  im = std::make_unique<iptal::IptalModeli>(o.db);
          }});

    // ---- The finance screen: the selected customer's balance and movements ----
    auto musteriyeKadar = [this](qint64 no) {
        return [this, no] {
            if (!finansListe) {
                finansListe = std::make_unique<musteriler::MusteriListesi>(o.db, musteriler::MusteriListesi::Gorunum::Finans);
                finansHareket = std::make_unique<cari::HareketListesi>(o.db, cari::HareketListesi::Gorunum::Finans);
            }
            finansListe->numarayla(no);
        };
    };
    auto musteriDegisti = [this] {
        finansListe->alan(0, QStringLiteral("AdiSoyadi"));
        finansListe->para(0, QStringLiteral("ToplamBorc")).toCurrency();
        finansHareket->musteri(finansListe->musteriNo(0));
        ilkEkran(*finansHareket);
    };
    ekle({QStringLiteral("finance_switch_heaviest"), QStringLiteral("Finance screen: switch to the heaviest customer (model)"),
          Sinif::Etkilesim, Tur::Okuma, tek(musteriDegisti), musteriyeKadar(agir)});
    ekle({QStringLiteral("finance_switch_usual"), QStringLiteral("Finance screen: switch to a usual customer (model)"),
          Sinif::Etkilesim, Tur::Okuma, tek(musteriDegisti), musteriyeKadar(olagan)});

    // The finance screen's customer list searched by telephone in number order, key by key
    // (the payments window's "by telephone order"); the worst key counts.
    {
        QList<Adim> adimlar;
        const QString tel = olaganTel.isEmpty() ? QStringLiteral("05") : olaganTel;
        for (int i = 1; i <= tel.size(); ++i)
            adimlar << Adim{tel.left(i), [this, t = tel.left(i)] {
                                finansListe->telefonIle(t, true);
                                ilkEkran(*finansListe);
                            },
                            {}};
        ekle({QStringLiteral("finance_phone_keys_by_number"),
              QStringLiteral("Finance screen: telephone search in number order, worst key (model)"), Sinif::Etkilesim,
              Tur::Okuma, adimlar, musteriyeKadar(olagan)});
    }

    // ---- The statement of the heaviest customer: the list, and the printout laid out whole ----
    ekle({QStringLiteral("statement_heaviest"), QStringLiteral("Statement list and totals, heaviest customer (model)"),
          Sinif::Liste, Tur::Okuma, tek([this] {
              ekstreListe->musteri(agir, std::nullopt);
              ilkEkran(*ekstreListe);
              cari::toplamlar(o.db, agir, std::nullopt);
          }),
          [this] {
              if (!ekstreListe)
                  ekstreListe = std::make_unique<cari::HareketListesi>(o.db, cari::HareketListesi::Gorunum::Ekstre);
          }});
    // Every page, as printing or a PDF lays them out: bulk work that grows with the movements.
    // What the person waits for before the preview shows is print_statement_heaviest.
    ekle({QStringLiteral("statement_print_heaviest"),
          QStringLiteral("Statement printout laid out whole, heaviest customer (report engine)"), Sinif::Toplu,
          Tur::Okuma, tek([this] {
              rapor::Rapor r = carirapor::cariHesapEkstresi(o.db, agir, std::nullopt);
              r.hazirla();
          })});

    // ---- Bookings ----
    auto paraGirdisi = [this] {
        parahareketi::Girdi g;
        g.musteriNo = olagan;
        g.tutar = QStringLiteral("150,50");
        g.tip = parahareketi::Tipler.at(0);
        g.aciklama = QStringLiteral("ÖLÇÜM");
        return g;
    };
    ekle({QStringLiteral("collection_booking"), QStringLiteral("Collection booking (Tahsilat Kaydet, service)"),
          Sinif::Etkilesim, Tur::Yazma, tek([this, paraGirdisi] {
              const auto g = paraGirdisi();
              if (!tahsilat::denetle(g))
                  dur(QStringLiteral("collection refused"));
              tahsilat::kaydet(o.db, g);
          })});
    ekle({QStringLiteral("payment_booking"), QStringLiteral("Payment booking (Ödeme Kaydet, service)"), Sinif::Etkilesim,
          Tur::Yazma, tek([this, paraGirdisi] {
              const auto g = paraGirdisi();
              if (!odeme::denetle(g))
                  dur(QStringLiteral("payment refused"));
              odeme::kaydet(o.db, g);
          })});
    ekle({QStringLiteral("expense_booking"), QStringLiteral("Expense booking (Masraf Kaydet, service)"), Sinif::Etkilesim,
          Tur::Yazma, tek([this] {
              // A refusal throws, which fails the scenario.
              masraf::kaydet(o.db, bugun, QStringLiteral("ELEKTRİK"), QStringLiteral("ÖLÇÜM"), QStringLiteral("250"));
          })});

    // ---- The analysis and the period report services, each period ----
    using raporlar::Donem;
    const QList<std::tuple<Donem, const char *, const char *>> donemler{
        {Donem::Bugun, "today", "Bugün"},          {Donem::Dun, "yesterday", "Dün"},
        {Donem::BuHafta, "week", "Bu Hafta"},      {Donem::BuAy, "month", "Bu Ay"},
        {Donem::TumZamanlar, "all", "Tüm Zamanlar"}, {Donem::TarihAraligi, "year_range", "Tarih Aralığı, one year"}};
    const raporlar::Aralik birYil{bugun.addYears(-1).addDays(1), bugun};
    for (int w = 0; w < 2; ++w)
        for (const auto &[dn, kod, ad] : donemler) {
            const raporlar::Aralik a = raporlar::donemAraligi(dn, bugun, birYil);
            ekle({QStringLiteral("%1_%2").arg(w == 0 ? QStringLiteral("analysis") : QStringLiteral("period_report"),
                                              QLatin1String(kod)),
                  QStringLiteral("%1: %2 (service)")
                      .arg(w == 0 ? QStringLiteral("Analysis") : QStringLiteral("Period report"), QString::fromUtf8(ad)),
                  Sinif::Liste, Tur::Okuma, tek([this, a, w] {
                      if (w == 0)
                          raporlar::satisTahsilatAnalizi(o.db, a);
                      else
                          raporlar::donemRaporu(o.db, a);
                  })});
        }

    // ---- End of day: the period report's figures of today, as the window shows them, saved ----
    ekle({QStringLiteral("end_of_day_close"), QStringLiteral("End-of-day close (Gün Sonu, service)"), Sinif::Etkilesim,
          Tur::Yazma, tek([this] { raporlar::gunSonuKaydet(o.db, *gunSonu, bugun, bugun); }),
          [this] {
              if (gunSonu)
                  return;
              const auto r = raporlar::donemRaporu(o.db, {bugun, bugun});
              using raporlar::tutarMetni;
              gunSonu = raporlar::EkrandakiDegerler{tutarMetni(r.tahsilat.nakit), tutarMetni(r.tahsilat.kart),
                                                    tutarMetni(r.tahsilat.havaleEft), tutarMetni(r.tahsilat.diger),
                                                    tutarMetni(r.acikHesap), tutarMetni(r.indirim), tutarMetni(r.masraf),
                                                    QString::number(r.fisSayisi), tutarMetni(r.satisTutar)};
          }});

    // ---- Expenses ----
    ekle({QStringLiteral("expenses_totals"), QStringLiteral("Expenses: today's and 30 days' totals (service)"),
          Sinif::Liste, Tur::Okuma, tek([this] { masraf::toplamlar(o.db, bugun); })});
    ekle({QStringLiteral("expenses_range"), QStringLiteral("Expenses: one-year range, list and total (model)"),
          Sinif::Liste, Tur::Okuma, tek([this, birYil] {
              mm->filtrele({birYil.bas, birYil.bit});
              ilkEkran(*mm);
              masraf::aralikToplami(o.db, birYil.bas, birYil.bit);
          }),
          [this] {
              if (!mm)
                  mm = std::make_unique<masraflar::MasrafModeli>(o.db);
          }});

    // ---- Excel exchange ----
    ekle({QStringLiteral("customer_export"), QStringLiteral("Customer export to .xlsx, every customer (service)"),
          Sinif::Toplu, Tur::Kopya, tek([this] {
              // A refusal or a write failure throws, which fails the scenario.
              const auto r = exceldisaaktar::disaAktar(o.db, disaKlasor, QDateTime::currentDateTime());
              if (r.musteri == 0)
                  dur(QStringLiteral("export wrote no customer"));
          }),
          {},
          [this] {
              for (const QString &f : QDir(disaKlasor).entryList(QDir::Files))
                  QFile::remove(QDir(disaKlasor).filePath(f));
          },
          // The cheapest way to the same workbook: the rows straight from SQLite into
          // libxlsxwriter's streaming writer, as numbers and texts, nothing else.
          [this] {
              sqlite3 *h = hamAc(o.yol);
              lxw_workbook_options wo{};
              wo.constant_memory = LXW_TRUE;
              const QByteArray ad = QFile::encodeName(QDir(disaKlasor).filePath(QStringLiteral("ciplak.xlsx")));
              lxw_workbook *wb = workbook_new_opt(ad.constData(), &wo);
              lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
              sqlite3_stmt *st = nullptr;
              sqlite3_prepare_v2(h, "SELECT MusteriNo, AdiSoyadi, TelefonNumarasi, ToplamBorc FROM Musteriler ORDER BY MusteriNo",
                                 -1, &st, nullptr);
              lxw_row_t r = 2;
              while (sqlite3_step(st) == SQLITE_ROW) {
                  worksheet_write_number(ws, r, 0, double(sqlite3_column_int64(st, 0)), nullptr);
                  for (int c : {1, 2})
                      if (const auto *t = sqlite3_column_text(st, c))
                          worksheet_write_string(ws, r, lxw_col_t(c), reinterpret_cast<const char *>(t), nullptr);
                  worksheet_write_number(ws, r, 3, double(sqlite3_column_int64(st, 3)) / 10000.0, nullptr);
                  ++r;
              }
              sqlite3_finalize(st);
              if (workbook_close(wb) != LXW_NO_ERROR)
                  dur(QStringLiteral("bare workbook could not be written"));
              sqlite3_close_v2(h);
          },
          [this] { QFile::remove(QDir(disaKlasor).filePath(QStringLiteral("ciplak.xlsx"))); }, false,
          QStringLiteral("bare: the SELECT, its cells written with libxlsxwriter directly")});

    ekle({QStringLiteral("customer_import"), QStringLiteral("Customer import of 10,000 rows from .xls (service)"),
          Sinif::Toplu, Tur::Yazma, tek([this] {
              xls::Sonuc r = xls::sayfaOku(kitap, exceldenaktar::SayfaAdi);
              if (!r.ok() || !exceldenaktar::dogrula(r.tablo))
                  dur(QStringLiteral("import workbook refused: ") + r.hata);
              const auto a = exceldenaktar::aktar(o.db, r.tablo);
              if (a.eklenen != 10000)
                  dur(QStringLiteral("import added %1 customers").arg(a.eklenen));
          }),
          {}, {}, {}, {}, false,
          QStringLiteral("bare: every cell read with FreeXL, then the SELECT/INSERT statements in one transaction"),
          [this] {
              const void *x = nullptr;
              if (freexl_open(QFile::encodeName(kitap).constData(), &x) != FREEXL_OK
                  || freexl_select_active_worksheet(x, 0) != FREEXL_OK)
                  dur(QStringLiteral("FreeXL could not open the import workbook"));
              unsigned int satir = 0;
              unsigned short sutun = 0;
              freexl_worksheet_dimensions(x, &satir, &sutun);
              qint64 toplam = 0;
              for (unsigned int i = 0; i < satir; ++i)
                  for (unsigned short j = 0; j < sutun; ++j) {
                      FreeXL_CellValue v;
                      if (freexl_get_cell_value(x, i, j, &v) == FREEXL_OK && v.type == FREEXL_CELL_SST_TEXT)
                          toplam += qint64(std::strlen(v.value.text_value));
                  }
              freexl_close(x);
              if (toplam == 0)
                  dur(QStringLiteral("FreeXL read nothing from the import workbook"));
          }});

    // ---- Backup: through the program's backup against a plain copy of the file ----
    ekle({QStringLiteral("backup"), QStringLiteral("Backup of the whole database (service)"), Sinif::Toplu, Tur::Kopya,
          tek([this] {
              const auto r = yedekleme::yedekle(o.db, yedekAdi, bugun);
              if (!r.ok)
                  dur(QStringLiteral("backup failed: ") + r.ayrinti);
          }),
          {}, [this] { QFile::remove(yedekDosyasi); },
          [this] {
              std::filesystem::copy_file(QFile::encodeName(o.yol).toStdString(),
                                         QFile::encodeName(kopyaDosyasi).toStdString(),
                                         std::filesystem::copy_options::overwrite_existing);
              // A backup counts once it is on the disk: the copy is flushed like the program's.
              const int fd = ::open(QFile::encodeName(kopyaDosyasi).constData(), O_RDONLY);
              if (fd < 0 || ::fsync(fd) != 0)
                  dur(QStringLiteral("copy could not be flushed"));
              ::close(fd);
          },
          [this] { QFile::remove(kopyaDosyasi); }, false, QStringLiteral("bare: a plain copy of the file, flushed to disk")});
}

} // namespace kasa::olcum
