// Times the long documents as a person meets them: the customer balance list and the
// statement of the customer with the most movements, built from the database, opened in the
// preview window until its first page is painted; then the rest laid out while the preview
// idles, the last page shown, and every page printed to a PDF file.  Prints the peak memory of
// the process after each step.  With --butun the documents are built the way they were before
// streaming (every row read into memory, every page laid out before the preview opens), for
// comparison on the same machine.
//
//   QT_QPA_PLATFORM=offscreen kasavero_belge_olc --database /tmp/buyuk.db [--butun] [--pdf /tmp/x.pdf]
#include "core/clock.h"
#include "report/yazici.h"
#include "report/yerlesik.h"
#include "services/admin/isyeri.h"
#include "services/customers/cari_raporlari.h"
#include "storage/cari.h"
#include "storage/musteriler.h"
#include "storage/sorgu.h"
#include "storage/veritabani.h"
#include "ui/report/qtyazici.h"
#include "ui/report/raporonizleme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPushButton>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

using namespace kasa;

namespace {

// CPU time used by the whole process so far, in milliseconds, summed over all its threads.
// Subtracting two readings gives the work done in a step, set beside the wall time from
// QElapsedTimer, which also counts time spent waiting.
double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// ru_maxrss is the highest resident size reached so far, not the current size, so a later step
// never prints less than an earlier one. It is in kilobytes on Linux, so 153600 kB prints as 150
// MB, rounded down.
long tepeMb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss / 1024;
}

// Waits for the first paint of a widget.
class BoyaGozcusu : public QObject {
public:
    // Set once by the filter and polled by olc's wait loop; it is never reset, so it only marks
    // the first paint.
    bool boyandi = false;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            boyandi = true;
        // The base class returns false, so the Paint event still reaches the page view and it
        // paints normally; the filter only watches.
        return QObject::eventFilter(o, e);
    }
};

// An absent amount becomes a null QVariant, so its cell stays empty instead of showing zero.
QVariant paraDeger(const std::optional<Money> &m) { return m ? QVariant::fromValue(*m) : QVariant(); }

// The documents as they were built before they streamed: every row in memory.
rapor::Rapor butunBakiyeListesi(const QSqlDatabase &db)
{
    rapor::VeriTablosu t({QStringLiteral("MusteriNo"), QStringLiteral("AdiSoyadi"), QStringLiteral("TelefonNumarasi"),
                          QStringLiteral("FaturaAdresi"), QStringLiteral("ToplamBorc")});
    // Every row the callback gets is appended to t, so the whole list is in memory before the
    // report object even exists.
    musteriler::bakiyeListesiniGez(db, [&t](const musteriler::BakiyeSatiri &m) {
        t.satirEkle({m.MusteriNo, m.AdiSoyadi, m.TelefonNumarasi, m.FaturaAdresi, paraDeger(m.ToplamBorc)});
    });
    // The dataset names bound below must match the names the built-in report uses; the business
    // data is bound beside the rows.
    rapor::Rapor r = rapor::yerlesik::rapor(QStringLiteral("frxReportMusteriler"));
    r.bagla(QStringLiteral("frxDBDatasetMusteriler"), std::move(t));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    return r;
}

rapor::Rapor butunEkstre(const QSqlDatabase &db, qint64 no)
{
    rapor::VeriTablosu t({QStringLiteral("Tarih"), QStringLiteral("DetayliTarih"), QStringLiteral("HareketTipi"),
                          QStringLiteral("islemTipi"), QStringLiteral("Aciklama"), QStringLiteral("Alacak"),
                          QStringLiteral("Borc"), QStringLiteral("HizmetTutar"), QStringLiteral("Bakiye"),
                          QStringLiteral("MusteriAdi"), QStringLiteral("MusteriNo"), QStringLiteral("SatisNo")});
    // Every movement of customer no, in record order, is appended to the table before the report
    // is made.
    for (const cari::Hareket &h : cari::liste(db, no, std::nullopt, cari::Sira::KayitSirasi))
        t.satirEkle({h.Tarih, h.DetayliTarih, h.HareketTipi, h.islemTipi, h.Aciklama, QVariant::fromValue(h.Alacak),
                     QVariant::fromValue(h.Borc), paraDeger(h.HizmetTutar), QVariant::fromValue(h.Bakiye), h.MusteriAdi,
                     h.MusteriNo, h.SatisNo});
    rapor::Rapor r = rapor::yerlesik::rapor(QStringLiteral("frxCariHesapEkstresi"));
    r.bagla(QStringLiteral("frxDBDatasetcarihareketleri"), std::move(t));
    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
    return r;
}

// Each step restarts t and c0, so each printed time covers that step alone, while the peak memory
// column keeps rising across steps and documents.
void olc(const char *ad, const std::function<rapor::Rapor()> &yap, bool butun, const QString &pdf)
{
    rapor::QtYazici yazici;
    QElapsedTimer t;
    t.start();
    double c0 = cpuMs();
    rapor::Rapor r = yap();
    // hazirla lays out every page now, before the preview opens; baslat only starts the document,
    // and the rest is laid out while the event loop runs.
    if (butun)
        r.hazirla();
    else
        r.baslat();
    std::printf("%-16s document prepared    %8.1f ms   (cpu %.1f ms)\n", ad, t.nsecsElapsed() / 1e6, cpuMs() - c0);
    rapor::RaporOnizleme o(r, yazici, rapor::RaporDiyaloglari::varsayilan());
    BoyaGozcusu g;
    // The filter goes on the page view and not on the window, so the paint counted is that of the
    // page itself.
    QWidget *sayfa = o.findChild<QWidget *>(QStringLiteral("sayfaGorunumu"));
    sayfa->installEventFilter(&g);
    o.show();
    // Events are handled in slices of at most 5 ms until that paint, so the first-page time
    // includes building, preparing, and showing the window.
    while (!g.boyandi)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ilk = t.nsecsElapsed() / 1e6;
    const long ilkMb = tepeMb();
    std::printf("%-16s first page painted   %8.1f ms   peak %4ld MB   pages so far %d   (cpu %.1f ms)\n", ad, ilk, ilkMb,
                r.sayfaSayisi(), cpuMs() - c0);
    std::fflush(stdout);

    t.restart();
    c0 = cpuMs();
    // In streaming mode the remaining pages are laid out only while events are processed, so this
    // loop drives them. With --butun the document is already complete and this step takes almost
    // nothing.
    while (!r.tamamMi())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%-16s all pages laid out  %8.1f ms   peak %4ld MB   pages %d (held %d)   (cpu %.1f ms)\n", ad,
                t.nsecsElapsed() / 1e6, tepeMb(), r.sayfaSayisi(), r.tutulanSayfa(), cpuMs() - c0);
    t.restart();
    // The last page is reached the way a person would reach it, through the preview's own button;
    // one processEvents pass lets the click take effect.
    o.findChild<QPushButton *>(QStringLiteral("btnSonSayfa"))->click();
    QCoreApplication::processEvents();
    // Texts in band Footer1 of the last page that contain a comma are taken as the totals and
    // printed, so both modes can be checked for the same result.
    const rapor::HazirSayfa son = r.sayfa(r.sayfaSayisi() - 1);
    QStringList toplam;
    for (const rapor::HazirNesne &n : son.nesneler)
        if (n.bant == u"Footer1" && n.metin.contains(u','))
            toplam << n.metin;
    std::printf("%-16s last page shown      %8.1f ms   peak %4ld MB   totals %s\n", ad, t.nsecsElapsed() / 1e6, tepeMb(),
                qPrintable(toplam.join(QStringLiteral(" | "))));
    if (!pdf.isEmpty()) {
        t.restart();
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        QString hata;
        // On failure the reason is written to hata and printed instead of "ok".
        const bool ok = rapor::sayfalariBas(r, p, 1, &hata);
        std::printf("%-16s every page printed   %8.1f ms   peak %4ld MB   %s\n", ad, t.nsecsElapsed() / 1e6, tepeMb(),
                    ok ? "ok" : qPrintable(hata));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    QCommandLineOption dbOpt("database", "Veritabanı.", "YOL");
    QCommandLineOption butunOpt("butun", "Belgeleri akıtmadan, eskisi gibi bütün hazırla.");
    QCommandLineOption pdfOpt("pdf", "Her sayfayı bu PDF dosyasına da bas.", "YOL");
    QCommandLineOption belgeOpt("belge", "liste, ekstre ya da hepsi.", "AD", "hepsi");
    p.addOptions({dbOpt, butunOpt, pdfOpt, belgeOpt});
    p.process(app);
    QString err;
    // Veritabani::ac returns an empty result on failure, with the reason in err.
    auto vt = Veritabani::ac(p.value(dbOpt), &err);
    if (!vt) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    const QSqlDatabase db = vt->db();
    std::printf("start                                            peak %4ld MB\n", tepeMb());
    const bool butun = p.isSet(butunOpt);
    const QString belge = p.value(belgeOpt);
    // --belge liste runs only the balance list and ekstre only the statement; any other value,
    // such as the default hepsi, runs both.
    if (belge != u"ekstre")
        olc("balance list", [&] { return butun ? butunBakiyeListesi(db) : carirapor::musteriBakiyeListesi(db); }, butun,
            p.value(pdfOpt));
    if (belge != u"liste") {
        // The customer with the most movement rows. If the table is empty, next() fails and
        // customer 0 is used.
        Sorgu q(db, QStringLiteral("SELECT MusteriNo FROM cariHareketleri GROUP BY MusteriNo ORDER BY count(*) DESC LIMIT 1"));
        q.exec();
        const qint64 agir = q.next() ? q.value(0).toLongLong() : 0;
        std::printf("heaviest customer %lld: %lld movements\n", agir, cari::toplamlar(db, agir).adet);
        // The statement prints to its own file, named after --pdf with ".ekstre.pdf" added, so
        // /tmp/x.pdf gives /tmp/x.pdf.ekstre.pdf and the balance list is not overwritten.
        olc("statement", [&] { return butun ? butunEkstre(db, agir) : carirapor::cariHesapEkstresi(db, agir); }, butun,
            p.value(pdfOpt).isEmpty() ? QString() : p.value(pdfOpt) + QStringLiteral(".ekstre.pdf"));
    }
    return 0;
}
