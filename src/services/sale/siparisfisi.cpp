/*
 * Prints or previews the order receipts. hazirla applies a form's template and printer from its
 * settings. bagla binds the receipt buffer's row and the business profile to the report. yazdir
 * sends the report to the printer and records any failure as a message instead of throwing.
 * tamamlamaFisi handles one form right after an order, while sonFis refills the buffer from the
 * last order and prints each form set to mode "1". Both return the collected messages for the
 * caller to show.
 */
#include "services/sale/siparisfisi.h"

#include "report/rapor.h"
#include "report/yazici.h"
#include "services/admin/isyeri.h"
#include "storage/fistamponu.h"
#include "storage/sorgu.h"

namespace kasa::siparisfisi {
namespace {

// Template and printer from the settings; the template's problem, if any, as a message.
void hazirla(rapor::Rapor &r, const siparistamamla::FisAyari &a, QStringList *mesajlar)
{
    if (!a.sablon.isEmpty()) {
        // A template that fails to load only adds its message. The steps below still run with the
        // layout the report already holds.
        const rapor::SablonSonucu s = r.sablonYukle(a.sablon);
        if (s.hataVar())
            *mesajlar << s.mesaj;
    }
    if (!a.yazici.isEmpty())
        r.setYaziciAdi(a.yazici);
}

void yazdir(rapor::Yazici &y, rapor::Rapor &r, QStringList *mesajlar)
{
    QString hata;
    // No printer name here: the one set on the report, or the layout's own, is used.
    if (!y.yazdir(r, QString(), 0, &hata))
        *mesajlar << siparistamamla::Mesaj::Hata + hata;
}

} // namespace

void bagla(rapor::Rapor &r, const QSqlDatabase &db)
{
    rapor::VeriTablosu tablo3({QStringLiteral("Alan1"), QStringLiteral("Alan2"), QStringLiteral("Alan3"),
                               QStringLiteral("Alan4"), QStringLiteral("Alan5"), QStringLiteral("Alan6"),
                               QStringLiteral("Alan7"), QStringLiteral("Alan8"), QStringLiteral("Alan9"),
                               QStringLiteral("Alan10")});
    // When the buffer holds no row, the table is still bound, so the report sees TABLO3 with its
    // ten columns and no data. A row fills fields 1, 2, 5, 7, 9 and 10, and the rest stay empty.
    if (const auto f = fistamponu::oku(db))
        tablo3.satirEkle({f->musteriAdi, f->telefon, QString(), QString(), f->hizmetNo, QString(), f->siparisNotu,
                          QString(), f->tutar, f->zaman});
    r.bagla(QStringLiteral("TABLO3"), tablo3);

    r.bagla(QStringLiteral("frxDBDatasetureticiler"), isyeri::isletmeVerisi(db));
}

QStringList tamamlamaFisi(rapor::Yazici &y, rapor::Rapor &r, const QSqlDatabase &db,
                          const siparistamamla::FisAyari &a, QObject *sahip,
                          const std::function<void(const QString &)> &onceBildir)
{
    QStringList mesajlar;
    if (!a.etkin())
        return mesajlar;
    hazirla(r, a, &mesajlar);
    // With a callback, template problems go out now, before a modal preview could hold them back.
    // They are then cleared so they are not returned twice. Print failures found later are still
    // returned.
    if (onceBildir) {
        for (const QString &m : std::as_const(mesajlar))
            onceBildir(m);
        mesajlar.clear();
    }
    bagla(r, db);
    if (a.yazdir()) {
        // Copies are set only when printing, and the preview leaves the report's count as it was.
        r.setKopyaSayisi(a.kopya);
        yazdir(y, r, &mesajlar);
    } else {
        y.onizle(r, sahip);
    }
    return mesajlar;
}

QStringList sonFis(rapor::Yazici &y, rapor::Rapor &birinci, rapor::Rapor &ikinci, const QSqlDatabase &db)
{
    QStringList mesajlar;
    // The buffer is emptied again whatever happens below.
    struct Bosalt {
        const QSqlDatabase &db;
        ~Bosalt()
        {
            // This runs in a destructor, possibly during unwinding, so a database fault must not
            // escape from here.
            try {
                fistamponu::bosalt(db);
            } catch (const VeritabaniHatasi &) {
                // The next fill empties it first anyway.
            }
        }
    } bosalt{db};
    // With no last order there is nothing to print, and the guard above still empties the buffer
    // on return.
    if (!siparistamamla::sonFisiDoldur(db))
        return mesajlar;
    const siparistamamla::FisAyari a1 = siparistamamla::birinciFisAyari();
    const siparistamamla::FisAyari a2 = siparistamamla::ikinciFisAyari();
    // Copies are not set here, so each report prints the count it already holds. A failed print of
    // the first form still lets the second run.
    for (auto [a, r] : {std::pair{&a1, &birinci}, std::pair{&a2, &ikinci}}) {
        if (!a->yazdir())
            continue;
        hazirla(*r, *a, &mesajlar);
        bagla(*r, db);
        yazdir(y, *r, &mesajlar);
    }
    return mesajlar;
}

} // namespace kasa::siparisfisi
