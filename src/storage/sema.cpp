/*
 * Builds the database schema as a list of tables, each a list of typed columns in column order,
 * and turns it into CREATE TABLE and CREATE INDEX statements for SQLite or PostgreSQL. hepsi
 * assembles the tables once, and tablolar keeps that list in a function-local static, so the
 * pointers that tablo and Tablo::alan hand out stay valid for the whole run. alanTanimi and
 * alanTanimiSunucu map one column's Tur to the engine's column type and its named CHECK guards.
 * olusturmaKomutlari walks every table first and then the index list kDizinler, so each index is
 * created after the table it names.
 */
#include "storage/sema.h"

#include "core/money.h"
#include "core/tutarsiniri.h"

namespace kasa::sema {
namespace {

// Each helper wraps a UTF-8 column name into an Alan of one Tur; only T carries a length, the rest
// leave uzunluk at 0.
Alan O(const char *n) { return {QString::fromUtf8(n), Tur::OtomatikSayi, 0}; }
Alan I(const char *n) { return {QString::fromUtf8(n), Tur::Tamsayi, 0}; }
Alan T(const char *n, int len) { return {QString::fromUtf8(n), Tur::Metin, len}; }
Alan P(const char *n) { return {QString::fromUtf8(n), Tur::Para, 0}; }
Alan D(const char *n) { return {QString::fromUtf8(n), Tur::TarihSaat, 0}; }
Alan M(const char *n) { return {QString::fromUtf8(n), Tur::Not, 0}; }
Alan B(const char *n) { return {QString::fromUtf8(n), Tur::EvetHayir, 0}; }

// The live and cancelled order tables share this list, so their columns stay alike and in the same
// order; the cancelled one has one extra column.
QList<Alan> siparisAlanlari(bool iptal)
{
    QList<Alan> a{O("islemID"), T("MusteriAdi", 255), T("MusteriTelefon", 255), P("FindikMiktari"),
                  P("Tutar"), P("indirim"), I("ParaAlindi"), I("Hazir"), I("Teslimat"),
                  D("VerilisTarihi"), D("TeslimatTarihi"), D("TamamlamaTarihi"), T("KullaniciAdi", 255),
                  I("SMS"), I("MusteriNo"), T("islemTipi", 255), D("Tarih"), I("HizmetNo")};
    // Column order is the table's layout: İptal_Tarihi sits between HizmetNo and nakit, so the
    // cancelled table has 23 columns to the live one's 22.
    if (iptal)
        a << D("İptal_Tarihi");
    a << P("nakit") << P("kart") << P("borc") << T("SiparisNotu", 255);
    return a;
}

// The order of this list is the order olusturmaKomutlari issues the CREATE TABLE statements.
QList<Tablo> hepsi()
{
    QList<Tablo> t;
    t << Tablo{QStringLiteral("Musteriler"),
               {O("MusteriNo"), T("AdiSoyadi", 50), T("BabaAdi", 50), T("SirketAdi", 50),
                T("FaturaAdresi", 255), T("TelefonNumarasi", 30), T("FaksNumarasi", 30), P("ToplamBorc"),
                T("MusteriTipi", 255), T("MusteriGrubAdi", 255), I("MusteriGrupNo"), T("KullaniciAdi", 255),
                T("KullaniciTuru", 255), T("VergiNo", 255), T("mail", 255), D("OdemeTarihi"),
                T("FirmaAdi", 255), T("Aciklama", 255), T("Tel2", 255), T("VergiDairesi", 255)}};
    t << Tablo{QStringLiteral("uretim_hizmet"), siparisAlanlari(false)};
    t << Tablo{QStringLiteral("uretim_hizmette_islemler"),
               {O("ID"), T("IslemAdi", 255), P("miktar"), P("fiyat"), I("HizmetNo"), P("tutar"), D("tarih"),
                D("DetayliTarih")}};
    t << Tablo{QStringLiteral("uretim_hizmet_iptal"), siparisAlanlari(true)};
    t << Tablo{QStringLiteral("uretim_hizmette_islemler_iptal"),
               {O("ID"), T("IslemAdi", 255), P("miktar"), P("fiyat"), P("tutar"), I("HizmetNo"), D("tarih")}};
    t << Tablo{QStringLiteral("gecici_uretim_hizmet"),
               {O("ID"), T("IslemAdi", 255), P("miktar"), P("fiyat"), P("tutar"), I("islemID")}};
    t << Tablo{QStringLiteral("YapilacakIslemler"),
               {O("no"), T("YapilacakIslemAdi", 255), I("Sira"), P("Fiyat"), P("IslemicinFindikMiktari")}};
    t << Tablo{QStringLiteral("cariHareketleri"),
               {O("no"), D("Tarih"), T("BelgeNo", 255), T("HareketTipi", 255), T("Aciklama", 255), P("Borc"),
                P("Alacak"), P("Bakiye"), T("islemTipi", 255), T("MusteriAdi", 255), T("MusteriNo", 255),
                T("SatisNo", 255), D("DetayliTarih"), T("KullaniciAdi", 255), T("KullaniciTuru", 255),
                P("HizmetTutar")}};
    t << Tablo{QStringLiteral("Finans"),
               {O("FinansNo"), I("MusteriNo"), D("Tarih"), T("MusteriAdi", 255), T("islemTipi", 255),
                P("TahsilatMiktari"), P("OdemeMiktari"), T("Aciklama", 255), P("bakiye"), T("KullaniciAdi", 255),
                T("KullaniciTuru", 255), D("saat"), P("indirim"), I("deger")}};
    t << Tablo{QStringLiteral("MasrafGiderler"),
               {O("Kimlik"), D("Tarih"), P("Miktar"), B("GiderOdendi"), T("GiderAciklamasi", 255),
                T("GiderAdi", 255), I("deger")}};
    t << Tablo{QStringLiteral("GunSonlari"),
               {O("NO"), T("CIRO", 255), T("KAR", 255), T("IADE", 255), T("NAKITSATIS", 255),
                T("KARTLISATIS", 255), T("BORCLUSATIS", 255), T("INDIRIM", 255), T("MASRAFLAR", 255),
                T("SATISSAYISI", 255), T("TAHSILATNAKIT", 255), T("TAHSILATKART", 255), T("TAHSILATCEK", 255),
                T("ODEMENAKIT", 255), T("ODEMEKART", 255), T("ODEMECEK", 255), D("TARIH"), D("SAAT"),
                D("DETAYLITARIH"), T("KULLANICI", 255), T("INTERNETSATIS", 255)}};
    t << Tablo{QStringLiteral("Odemeler"),
               {O("OdemeNo"), I("MusteriNo"), P("OdemeMiktari"), D("OdemeTarihi")}};
    t << Tablo{QStringLiteral("Ureticiler"),
               {O("UreticiNo"), T("UreticiAdi", 50), T("KisiAdi", 50), T("KisiUnvani", 50), T("Adres", 255),
                T("Sehir", 50), T("PostaKodu", 20), T("Ulke", 50), T("TelefonNumarasi", 30), T("FaksNumarasi", 30),
                T("InternetAdresi", 50), T("EpostaAdresi", 50), M("Notlar"), I("Alan1"), I("Alan2"), I("Alan3"),
                I("Alan4"), I("Alan5"), P("ToplamKapasite"), P("AraKapasite"), P("SonucKapasite"),
                P("kapasiteAdetteSure"), D("SonRandevuTarihi"), D("SonRandevuSaati"),
                T("DetaliSonRandevuTarihi", 255), D("AcilisSaati"), D("KapanisSaati"), I("BirGunSonraRandevu"),
                I("KapasiteYenile"), I("PazarGunuAktiflik"), I("SiparisNotu")}};
    t << Tablo{QStringLiteral("Kullanicilar"),
               {O("no"), T("KullaniciAdi", 255), T("Sifre", 255), T("Yetki", 255), D("OlusturmaTarih"),
                T("KullaniciTipi", 255), T("GuvenlikSorusu", 255), T("GuvenlikCevabi", 255)}};
    {
        // The column names do not follow their positions: Kimlik, Alan1..Alan12 as text, Alan15 as
        // an amount, Alan16..Alan20 as text, then Alan13 and Alan14 as amounts, 21 columns in all.
        QList<Alan> a{O("Kimlik")};
        for (int i = 1; i <= 12; ++i)
            a << T(QStringLiteral("Alan%1").arg(i).toUtf8().constData(), 255);
        a << P("Alan15");
        for (int i = 16; i <= 20; ++i)
            a << T(QStringLiteral("Alan%1").arg(i).toUtf8().constData(), 255);
        a << P("Alan13") << P("Alan14");
        t << Tablo{QStringLiteral("YEDEK_1"), a};
    }
    {
        QList<Alan> a{O("Kimlik")};
        // Tablo3 and Tablo2 have the same shape: Kimlik plus Alan1..Alan10 as text, 11 columns.
        for (int i = 1; i <= 10; ++i)
            a << T(QStringLiteral("Alan%1").arg(i).toUtf8().constData(), 255);
        t << Tablo{QStringLiteral("Tablo3"), a};
    }
    {
        QList<Alan> a{O("Kimlik")};
        for (int i = 1; i <= 10; ++i)
            a << T(QStringLiteral("Alan%1").arg(i).toUtf8().constData(), 255);
        t << Tablo{QStringLiteral("Tablo2"), a};
    }
    t << Tablo{QStringLiteral("Tablo4"),
               {O("UrunNo"), I("UstKategori"), T("UrunAdi", 50), T("UrunAciklamasi", 255), I("KategoriNo"),
                I("UreticiNo"), T("SeriNumarasi", 255), D("SonKullanmaTarihi"), P("StoktakiBirimMiktari"),
                P("BirimAlisFiyati"), P("BirimSatisFiyati"), P("BarkodFiyat2"), T("GrupAdi", 255),
                T("URUN_RESIM", 255), T("HIZLIBUTON_NO", 255), T("BUTON_RENK", 255), P("BirimSatisFiyati2"),
                P("LIMIT")}};
    return t;
}

} // namespace

// The column name is wrapped in double quotes so mixed-case and non-ASCII names such as
// İptal_Tarihi are taken as identifiers as written.
QString alanTanimi(const QString &tablo, const Alan &a, bool tutarDenetimi)
{
    const QString q = QLatin1Char('"') + a.ad + QLatin1Char('"');
    switch (a.tur) {
    case Tur::OtomatikSayi:
        return q + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    // QString::arg fills the lowest-numbered markers first: the three-argument call sets %1 to the
    // table, %2 to the column and %3 to the quoted name, and the second call puts the limit in
    // both %4 places. For Odemeler.OdemeMiktari the guard is named "tutar:Odemeler.OdemeMiktari".
    case Tur::Para:
        // The value after the column's integer affinity: a whole count of ten-thousandths,
        // or empty.  A fraction or a value past the limit is refused by the engine itself.
        if (tutarDenetimi)
            return q + QStringLiteral(" INTEGER CONSTRAINT \"tutar:%1.%2\" CHECK (typeof(%3) IN ('integer', 'null') "
                                      "AND %3 BETWEEN -%4 AND %4)")
                           .arg(tablo, a.ad, q)
                           .arg(sinir::TavanRaw);
        // olusturmaKomutlari passes false, so a new SQLite database starts with plain INTEGER
        // amount columns; the guarded form is for the later schema steps.
        return q + QStringLiteral(" INTEGER");
    case Tur::Tamsayi:
    case Tur::EvetHayir:
        return q + QStringLiteral(" INTEGER");
    // Dates and memos carry no length guard.
    case Tur::TarihSaat:
    case Tur::Not:
        return q + QStringLiteral(" TEXT");
    case Tur::Metin:
        // Filled the same way as the amount guard: Musteriler.AdiSoyadi with length 50 gives the
        // constraint "uzunluk:Musteriler.AdiSoyadi:50" with CHECK (length("AdiSoyadi") <= 50).
        return q + QStringLiteral(" TEXT CONSTRAINT \"uzunluk:%1.%2:%3\" CHECK (length(%4) <= %3)")
                       .arg(tablo, a.ad).arg(a.uzunluk).arg(q);
    }
    // Reached only for a Tur value outside the enumerators; the bare quoted name is returned.
    return q;
}

// Keeps the constraint names of alanTanimi, so both engines report a guard failure under the same
// name.
QString alanTanimiSunucu(const QString &tablo, const Alan &a)
{
    const QString q = QLatin1Char('"') + a.ad + QLatin1Char('"');
    switch (a.tur) {
    case Tur::OtomatikSayi:
        // BY DEFAULT lets an insert supply its own number and otherwise draws the next one.
        return q + QStringLiteral(" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    case Tur::Para:
        return q + QStringLiteral(" BIGINT CONSTRAINT \"tutar:%1.%2\" CHECK (%3 BETWEEN -%4 AND %4)")
                       .arg(tablo, a.ad, q)
                       .arg(sinir::TavanRaw);
    case Tur::Tamsayi:
    case Tur::EvetHayir:
        return q + QStringLiteral(" INTEGER");
    case Tur::TarihSaat:
    case Tur::Not:
        return q + QStringLiteral(" TEXT COLLATE \"C\"");
    case Tur::Metin:
        // char_length counts characters, not bytes, as SQLite's length does on text.
        return q + QStringLiteral(" TEXT COLLATE \"C\" CONSTRAINT \"uzunluk:%1.%2:%3\" CHECK (char_length(%4) <= %3)")
                       .arg(tablo, a.ad).arg(a.uzunluk).arg(q);
    }
    return q;
}

namespace {

// One index: its name, its table, a column list that is already quoted SQL pasted as written, and
// whether it is UNIQUE.
struct Dizin {
    const char *ad;
    const char *tablo;
    const char *alanlar;
    bool tekil;
};

// The fields the windows sort and filter on, and the composite ones the per-customer lists use.
const Dizin kDizinler[] = {
    {"ix_Musteriler_AdiSoyadi", "Musteriler", "\"AdiSoyadi\"", false},
    {"ix_Musteriler_TelefonNumarasi", "Musteriler", "\"TelefonNumarasi\"", false},
    {"ux_uretim_hizmet_HizmetNo", "uretim_hizmet", "\"HizmetNo\"", true},
    {"ix_uretim_hizmet_MusteriNo", "uretim_hizmet", "\"MusteriNo\", \"VerilisTarihi\"", false},
    {"ix_uretim_hizmet_VerilisTarihi", "uretim_hizmet", "\"VerilisTarihi\"", false},
    {"ix_uretim_hizmet_Tarih", "uretim_hizmet", "\"Tarih\"", false},
    {"ix_uretim_hizmet_TeslimatTarihi", "uretim_hizmet", "\"TeslimatTarihi\"", false},
    {"ix_uretim_hizmette_islemler_HizmetNo", "uretim_hizmette_islemler", "\"HizmetNo\"", false},
    {"ix_uretim_hizmette_islemler_tarih", "uretim_hizmette_islemler", "\"tarih\"", false},
    {"ix_uretim_hizmette_islemler_DetayliTarih", "uretim_hizmette_islemler", "\"DetayliTarih\"", false},
    {"ix_uretim_hizmet_iptal_HizmetNo", "uretim_hizmet_iptal", "\"HizmetNo\"", false},
    {"ix_uretim_hizmet_iptal_Iptal_Tarihi", "uretim_hizmet_iptal", "\"İptal_Tarihi\"", false},
    {"ix_uretim_hizmet_iptal_MusteriNo", "uretim_hizmet_iptal", "\"MusteriNo\"", false},
    {"ix_uretim_hizmette_islemler_iptal_HizmetNo", "uretim_hizmette_islemler_iptal", "\"HizmetNo\"", false},
    {"ix_YapilacakIslemler_Sira", "YapilacakIslemler", "\"Sira\"", false},
    {"ix_cariHareketleri_MusteriNo", "cariHareketleri", "\"MusteriNo\", \"Tarih\"", false},
    {"ix_cariHareketleri_Tarih", "cariHareketleri", "\"Tarih\"", false},
    {"ix_cariHareketleri_DetayliTarih", "cariHareketleri", "\"DetayliTarih\"", false},
    {"ix_cariHareketleri_SatisNo", "cariHareketleri", "\"SatisNo\"", false},
    {"ix_Finans_MusteriNo", "Finans", "\"MusteriNo\", \"Tarih\"", false},
    {"ix_Finans_Tarih", "Finans", "\"Tarih\"", false},
    {"ix_MasrafGiderler_Tarih", "MasrafGiderler", "\"Tarih\"", false},
    {"ix_GunSonlari_DETAYLITARIH", "GunSonlari", "\"DETAYLITARIH\"", false},
    {"ix_Odemeler_MusteriNo", "Odemeler", "\"MusteriNo\"", false},
};

} // namespace

// Matches the name without regard to case and returns the first such column, or nullptr; the
// pointer points into alanlar.
const Alan *Tablo::alan(const QString &name) const
{
    for (const auto &a : alanlar)
        if (a.ad.compare(name, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

// Built on the first call; later calls return the same list, whose address does not change.
const QList<Tablo> &tablolar()
{
    static const QList<Tablo> t = hepsi();
    return t;
}

// Unlike Tablo::alan, the table name must match exactly, case included; nullptr when no table has
// it.
const Tablo *tablo(const QString &name)
{
    for (const auto &t : tablolar())
        if (t.ad == name)
            return &t;
    return nullptr;
}

QStringList olusturmaKomutlari(lehce::Motor motor)
{
    QStringList out;
    for (const auto &t : tablolar()) {
        QStringList defs;
        for (const auto &a : t.alanlar)
            defs << (motor == lehce::Motor::PostgreSQL ? alanTanimiSunucu(t.ad, a) : alanTanimi(t.ad, a, false));
        // For Odemeler this gives CREATE TABLE "Odemeler" ( followed by one column definition per
        // line, separated by commas.
        out << QStringLiteral("CREATE TABLE \"%1\" (\n  %2\n)").arg(t.ad, defs.join(QStringLiteral(",\n  ")));
    }
    // Indexes follow all tables; the HizmetNo entry gives CREATE UNIQUE INDEX
    // "ux_uretim_hizmet_HizmetNo" ON "uretim_hizmet" ("HizmetNo").
    for (const auto &d : kDizinler)
        out << QStringLiteral("CREATE %1INDEX \"%2\" ON \"%3\" (%4)")
                   .arg(d.tekil ? QStringLiteral("UNIQUE ") : QString(), QString::fromUtf8(d.ad),
                        QString::fromUtf8(d.tablo), QString::fromUtf8(d.alanlar));
    return out;
}

} // namespace kasa::sema
