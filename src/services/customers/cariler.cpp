/*
 * Service steps for customer accounts: the check before deleting, the delete itself, the blacklist
 * flag, and preparing and clearing the receipt of a past sale. Refusals are thrown as Ret with a
 * Mesaj text. satisFisiHazirla and satisFisiTemizle work as a pair: the first writes a Tablo3 row
 * and fills the basket, and the second empties both, each in one transaction.
 */
#include "services/customers/cariler.h"

#include "services/sonuc.h"

#include "storage/fistamponu.h"
#include "storage/hata.h"
#include "storage/musteriler.h"
#include "storage/satis_fisi.h"
#include "storage/sorgu.h"

namespace kasa::cariler {

void silmeDenetle(const QSqlDatabase &db, qint64 musteriNo)
{
    // No balance at all means no such customer. Only an existing customer whose balance is exactly
    // zero passes.
    const auto b = musteriler::bakiye(db, musteriNo);
    if (!b)
        throw Ret(Mesaj::OnceMusteriEkleyiniz);
    if (!b->isZero())
        throw Ret(Mesaj::AktifTahsilatOdeme);
}

bool musteriSil(const QSqlDatabase &db, qint64 musteriNo) { return musteriler::sifirBakiyeliyiSil(db, musteriNo); }

void karaListe(const QSqlDatabase &db, qint64 musteriNo, bool karaListede)
{
    musteriler::karaListeyeYaz(db, musteriNo, karaListede);
}

std::optional<qint64> siparisNoAciklamadan(const QString &aciklama)
{
    // Example: "123 nolu sipariş" gives left(i) "123 ", which trims to "123" and parses as 123.
    // Without "nolu" the whole text must be a number. A non-numeric or empty prefix gives nullopt.
    const qsizetype i = aciklama.indexOf(QLatin1String("nolu"));
    bool ok = false;
    const qint64 no = (i >= 0 ? aciklama.left(i) : aciklama).trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return no;
}

QStringList satisFisiHazirla(const QSqlDatabase &db, qint64 hareketNo)
{
    // Refused while the basket has lines, since the order's lines are copied into it below.
    if (satisfisi::sepetSatirSayisi(db) > 0)
        throw Ret(Mesaj::AcikIslem);
    const auto h = cari::oku(db, hareketNo);
    if (!h || h->HareketTipi != cari::Tip::SatisIslem)
        throw Ret(Mesaj::SadeceIslem);
    QStringList tablo3;
    // An order that is gone (cancelled) leaves an empty receipt, as a filter on a missing
    // number would.
    const auto no = siparisNoAciklamadan(h->Aciklama);
    // No number, or no order with that number, falls to the else branch and writes an empty row.
    const auto s = no ? satisfisi::siparis(db, *no) : std::nullopt;
    // The buffer row and the basket lines are written together or not at all. A throw before
    // commit leaves neither.
    Transaction t(db);
    if (s) {
        tablo3 = QStringList{s->MusteriAdi,
                               s->MusteriTelefon,
                               QString(),
                               QString(),
                               QString::number(s->HizmetNo),
                               QString(),
                               s->SiparisNotu,
                               s->indirim ? s->indirim->toPlain() : QString(),
                               s->Tutar.toPlain(),
                               s->VerilisTarihi.toString(QStringLiteral("dd.MM.yyyy HH:mm"))};
        fistamponu::satirYaz(db, tablo3);
        satisfisi::sepeteEkle(db, satisfisi::satirlar(db, s->HizmetNo));
    } else {
        // Ten empty cells, the same width as the filled row.
        tablo3 = QStringList(10, QString());
        fistamponu::satirYaz(db, tablo3);
    }
    t.commit();
    return tablo3;
}

void satisFisiTemizle(const QSqlDatabase &db)
{
    Transaction t(db);
    fistamponu::bosalt(db);
    satisfisi::sepetiBosalt(db);
    t.commit();
}

} // namespace kasa::cariler
