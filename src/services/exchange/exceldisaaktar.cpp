#include "services/exchange/exceldisaaktar.h"

#include "storage/hata.h"
#include "storage/musteri_aktarim.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

namespace kasa::exceldisaaktar {

QString Mesaj::acilamadi(const QString &yol)
{
    return QStringLiteral("Excel dosyası kaydedildi ancak açılamadı: ") + QDir::toNativeSeparators(yol);
}

namespace {

QByteArray dosyaYolu(const QString &yol)
{
#ifdef Q_OS_WIN
    return yol.toUtf8();   // the writer turns UTF-8 names into wide ones itself
#else
    return QFile::encodeName(yol);
#endif
}

// The workbook, written row by row (nothing but the current row is kept in memory), with the
// widest content of each column noted for the fitting at the end.
class Kitap {
public:
    explicit Kitap(const QString &yol)
    {
        m_tmp = QFile::encodeName(QDir::tempPath());
        lxw_workbook_options o{};
        o.constant_memory = LXW_TRUE;
        o.tmpdir = m_tmp.data();
        const QByteArray ad = dosyaYolu(yol);
        m_kitap = workbook_new_opt(ad.constData(), &o);
        if (m_kitap) {
            m_sayfa = workbook_add_worksheet(m_kitap, nullptr);
            m_para = workbook_add_format(m_kitap);
            format_set_num_format(m_para, ParaBicimi);
        }
    }
    ~Kitap()
    {
        if (m_kitap)
            workbook_close(m_kitap);   // an abandoned workbook still frees its memory
    }
    bool ok() const { return m_kitap && m_sayfa && m_hata == LXW_NO_ERROR; }
    QString hata() const
    {
        return m_hata != LXW_NO_ERROR ? QString::fromUtf8(lxw_strerror(m_hata)) : QStringLiteral("bellek yetersiz");
    }

    void metin(int satir, int sutun, const QString &d)
    {
        if (ok())
            sonuc(worksheet_write_string(m_sayfa, lxw_row_t(satir - 1), lxw_col_t(sutun - 1), d.toUtf8().constData(), nullptr));
        not_(sutun, int(d.size()));
    }
    void sayi(int satir, int sutun, double d, lxw_format *f, int gorunenUzunluk)
    {
        if (ok())
            sonuc(worksheet_write_number(m_sayfa, lxw_row_t(satir - 1), lxw_col_t(sutun - 1), d, f));
        not_(sutun, gorunenUzunluk);
    }
    void para(int satir, int sutun, Money m) { sayi(satir, sutun, double(m.raw()) / 10000.0, m_para, int(m.toCurrency().size())); }

    bool kapat()
    {
        if (!m_kitap)
            return false;
        for (auto it = m_genislik.cbegin(); it != m_genislik.cend(); ++it)
            worksheet_set_column(m_sayfa, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value() + 2.0, nullptr);
        const lxw_error e = workbook_close(m_kitap);
        m_kitap = nullptr;
        if (m_hata == LXW_NO_ERROR)
            m_hata = e;
        return m_hata == LXW_NO_ERROR;
    }

private:
    void sonuc(lxw_error e)
    {
        if (m_hata == LXW_NO_ERROR)
            m_hata = e;
    }
    void not_(int sutun, int uzunluk)
    {
        if (uzunluk > m_genislik.value(sutun))
            m_genislik.insert(sutun, uzunluk);
    }

    QByteArray m_tmp;
    lxw_workbook *m_kitap = nullptr;
    lxw_worksheet *m_sayfa = nullptr;
    lxw_format *m_para = nullptr;
    lxw_error m_hata = LXW_NO_ERROR;
    QHash<int, int> m_genislik;
};

} // namespace

QString yeniDosyaAdi(const QString &klasor, const QDateTime &an)
{
    const QString kok = QStringLiteral("Müşteriler ") + an.toString(QStringLiteral("dd.MM.yyyy HH.mm.ss"));
    const QDir d(klasor);
    QString ad = d.filePath(kok + QStringLiteral(".xlsx"));
    for (int i = 2; QFileInfo::exists(ad); ++i)
        ad = d.filePath(kok + QStringLiteral(" (%1).xlsx").arg(i));
    return ad;
}

Sonuc disaAktar(const QSqlDatabase &db, const QString &klasor, const QDateTime &an)
{
    Sonuc s;
    if (musteri_aktarim::sayi(db) == 0) {
        s.durum = Sonuc::Durum::MusteriYok;
        return s;
    }
    if (!QDir().mkpath(klasor)) {
        s.hata = Mesaj::Yazilamadi + QDir::toNativeSeparators(klasor);
        return s;
    }
    s.yol = yeniDosyaAdi(klasor, an);

    bool tamam = false;
    try {
        Kitap k(s.yol);
        k.metin(1, 1, Mesaj::Baslik);
        k.metin(2, 1, Mesaj::MusteriNo);
        k.metin(2, 2, Mesaj::AdiSoyadi);
        k.metin(2, 3, Mesaj::Telefon);
        k.metin(2, 4, Mesaj::Bakiye);
        int satir = 2;
        musteri_aktarim::hepsiniGez(db, [&](const musteri_aktarim::Satir &m) {
            ++satir;
            k.sayi(satir, 1, double(m.MusteriNo), nullptr, int(QString::number(m.MusteriNo).size()));
            k.metin(satir, 2, m.AdiSoyadi);
            k.metin(satir, 3, m.TelefonNumarasi);
            k.para(satir, 4, m.ToplamBorc);
            s.toplam += m.ToplamBorc;
            ++s.musteri;
        });
        k.metin(satir + 1, 3, Mesaj::Toplam);
        k.para(satir + 1, 4, s.toplam);
        tamam = k.kapat();
        if (!tamam)
            s.hata = Mesaj::Yazilamadi + QDir::toNativeSeparators(s.yol) + QStringLiteral(" (") + k.hata() + QLatin1Char(')');
    } catch (const VeritabaniHatasi &) {
        QFile::remove(s.yol);
        throw;
    }
    if (!tamam) {
        QFile::remove(s.yol);   // no half-written workbook is left behind
        return s;
    }
    s.durum = Sonuc::Durum::Tamam;
    return s;
}

} // namespace kasa::exceldisaaktar
