/*
 * Checks and imports customer rows read from a spreadsheet. dogrula refuses the sheet at its first
 * bad row. aktar then adds or updates each row, matched by phone number, inside one transaction
 * and counts the outcomes.
 */
#include "services/exchange/exceldenaktar.h"

#include "storage/hata.h"
#include "storage/musteri_aktarim.h"
#include "storage/sorgu.h"

namespace kasa::exceldenaktar {

QString Mesaj::basari(int hatali)
{
    return QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\r\nKaydedilirken Sorun Yaşanan : ")
        + QString::number(hatali);
}

namespace {
// A short row reads as empty cells, which dogrula then refuses as a missing name or phone.
QString hucre(const QStringList &satir, int i) { return i < satir.size() ? satir[i] : QString(); }
} // namespace

Sonuc<void> dogrula(const xls::Tablo &t)
{
    using S = Sonuc<void>;
    for (const QStringList &satir : t.satirlar) {
        const QString ad = hucre(satir, 0);
        const QString tel = hucre(satir, 1);
        if (ad.isEmpty())
            return S::ret(Mesaj::AdBos);
        if (tel.isEmpty())
            return S::ret(Mesaj::TelefonBos);
        // A phone must be exactly 11 characters beginning with "05", such as 05321234567. The loop
        // stops at the first failing row.
        if (tel.size() != 11)
            return S::ret(Mesaj::Telefon11);
        if (!tel.startsWith(QLatin1String("05")))
            return S::ret(Mesaj::Telefon05);
    }
    return S();
}

Aktarim aktar(const QSqlDatabase &db, const xls::Tablo &t, const Ilerleme &ilerleme)
{
    Aktarim s;
    Transaction tx(db);
    musteri_aktarim::Aktarici a(db);
    const qint64 toplam = t.satirlar.size();
    qint64 yapilan = 0;
    for (const QStringList &satir : t.satirlar) {
        // Asked before each row with the number done so far; returning false stops the import.
        if (!ilerle(ilerleme, yapilan++, toplam)) {
            // Leaving without commit: the transaction rolls every row back.
            Aktarim d;
            d.durduruldu = true;
            return d;
        }
        const QString ad = hucre(satir, 0);
        const QString tel = hucre(satir, 1);
        const std::optional<qint64> no = a.telefonlaBul(tel);
        if (!no) {
            a.ekle(ad, tel);
            ++s.eklenen;
            continue;
        }
        try {
            a.guncelle(*no, ad, tel);
            ++s.guncellenen;
        } catch (const VeritabaniHatasi &) {
            // Only the failed statement is undone; the import goes on without this row.
            ++s.hatali;
        }
    }
    // bitir runs before commit, inside the same transaction.
    a.bitir();
    tx.commit();
    // The final report, toplam of toplam, comes after commit; its return value is not used.
    ilerle(ilerleme, toplam, toplam);
    return s;
}

} // namespace kasa::exceldenaktar
