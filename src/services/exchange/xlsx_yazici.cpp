/*
 * Wraps libxlsxwriter for one-sheet workbooks. The constructor opens the workbook, the sheet and
 * two number formats. Each write converts 1-based cells to 0-based ones, records the widest
 * content per column and keeps the first library error. kapat writes the file, and any kept error
 * becomes a removed file and a message. A writer that is never closed frees the workbook and
 * deletes the path in its destructor.
 */
#include "services/exchange/xlsx_yazici.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <xlsxwriter.h>

namespace kasa {

namespace {
QByteArray dosyaYolu(const QString &yol)
{
#ifdef Q_OS_WIN
    return yol.toUtf8();   // the writer turns UTF-8 names into wide ones itself
#else
    return QFile::encodeName(yol);
#endif
}
} // namespace

XlsxYazici::XlsxYazici(const QString &yol, const QString &sayfaAdi) : XlsxYazici(yol, Secenekler{sayfaAdi, false}) {}

XlsxYazici::XlsxYazici(const QString &yol, const Secenekler &secenekler) : m_yol(yol)
{
    const QByteArray y = dosyaYolu(yol);
    if (secenekler.akis) {
        m_geciciKlasor = QFile::encodeName(QDir::tempPath());
        lxw_workbook_options o{};
        o.constant_memory = LXW_TRUE;
        o.tmpdir = m_geciciKlasor.data();
        m_kitap = workbook_new_opt(y.constData(), &o);
    } else {
        m_kitap = workbook_new(y.constData());
    }
    // Without a workbook the sheet stays null, so every write is ignored and kapat reports
    // failure.
    if (!m_kitap)
        return;
    const QByteArray ad = secenekler.sayfaAdi.toUtf8();
    // An empty name passes null, which leaves the library's default sheet name.
    m_sayfa = workbook_add_worksheet(m_kitap, secenekler.sayfaAdi.isEmpty() ? nullptr : ad.constData());
    m_tarihBicimi = workbook_add_format(m_kitap);
    format_set_num_format(m_tarihBicimi, "dd.mm.yyyy hh:mm");
    m_paraBicimi = workbook_add_format(m_kitap);
    format_set_num_format(m_paraBicimi, "#,##0.00");
}

XlsxYazici::~XlsxYazici()
{
    if (!m_kapandi && m_kitap) {
        // Never finished (stopped, or an error on the way): the workbook is dropped without
        // being written, and no half-made file is left for someone to open.
        lxw_workbook_free(m_kitap);
        QFile::remove(m_yol);
    }
}

void XlsxYazici::genislikNotu(int sutun, int uzunluk)
{
    // operator[] inserts 0 for a new column, so the first note sets the width.
    int &g = m_genislik[sutun];
    g = qMax(g, uzunluk);
}

void XlsxYazici::metin(int satir, int sutun, const QString &deger)
{
    if (!m_sayfa || satir < 1 || sutun < 1)
        return;
    const QByteArray u = deger.toUtf8();
    sonuc(worksheet_write_string(m_sayfa, lxw_row_t(satir - 1), lxw_col_t(sutun - 1), u.constData(), nullptr));
    genislikNotu(sutun, int(deger.size()));
}

void XlsxYazici::sayi(int satir, int sutun, double deger, int gorunenUzunluk)
{
    if (!m_sayfa || satir < 1 || sutun < 1)
        return;
    sonuc(worksheet_write_number(m_sayfa, lxw_row_t(satir - 1), lxw_col_t(sutun - 1), deger, nullptr));
    // With -1 the width is the length of the number in 15 significant digits: 1234.5 gives 6.
    genislikNotu(sutun, gorunenUzunluk >= 0 ? gorunenUzunluk : int(QString::number(deger, 'g', 15).size()));
}

void XlsxYazici::para(int satir, int sutun, Money deger) { sayi(satir, sutun, deger.toDouble()); }

void XlsxYazici::paraBicimli(int satir, int sutun, Money deger)
{
    if (!m_sayfa || satir < 1 || sutun < 1)
        return;
    sonuc(worksheet_write_number(m_sayfa, lxw_row_t(satir - 1), lxw_col_t(sutun - 1), deger.toDouble(), m_paraBicimi));
    genislikNotu(sutun, int(deger.toCurrency().size()));
}

void XlsxYazici::sonuc(int hata)
{
    // Only the first failure is kept; later ones do not overwrite it.
    if (m_hata == LXW_NO_ERROR)
        m_hata = hata;
}

void XlsxYazici::tarihSaat(int satir, int sutun, const QDateTime &deger)
{
    if (!m_sayfa || satir < 1 || sutun < 1 || !deger.isValid())
        return;
    lxw_datetime dt;
    dt.year = deger.date().year();
    dt.month = deger.date().month();
    dt.day = deger.date().day();
    dt.hour = deger.time().hour();
    dt.min = deger.time().minute();
    dt.sec = deger.time().second();
    worksheet_write_datetime(m_sayfa, lxw_row_t(satir - 1), lxw_col_t(sutun - 1), &dt, m_tarihBicimi);
    // 16 is the length of the text shown by "dd.mm.yyyy hh:mm".
    genislikNotu(sutun, 16);
}

void XlsxYazici::sutunlariSigdir()
{
    if (!m_sayfa)
        return;
    for (auto it = m_genislik.cbegin(); it != m_genislik.cend(); ++it) {
        // Widths are clamped to 4..254 before the padding is added. A column of 2 characters gets
        // 6, and one of 300 gets 256.
        const lxw_col_t c = lxw_col_t(it.key() - 1);
        // A little room for the cell padding, as the spreadsheet's own fit leaves.
        worksheet_set_column(m_sayfa, c, c, qBound(4, it.value(), 254) + 2, nullptr);
    }
}

bool XlsxYazici::kapat(QString *hata, QString *nedeni)
{
    if (m_kapandi)
        return true;
    // Marked closed before anything else, so the destructor never frees or deletes after this
    // call.
    m_kapandi = true;
    if (!m_kitap) {
        if (hata)
            *hata = QStringLiteral("Excel dosyası oluşturulamadı: %1").arg(m_yol);
        if (nedeni)
            *nedeni = QStringLiteral("bellek yetersiz");
        return false;
    }
    const lxw_error e = workbook_close(m_kitap);
    // workbook_close releases the workbook itself, so the pointer is dropped rather than freed
    // again.
    m_kitap = nullptr;
    sonuc(e);
    // An earlier failed write fails the close too, even when workbook_close succeeded, and the
    // file is removed.
    if (m_hata != LXW_NO_ERROR) {
        QFile::remove(m_yol);
        const QString n = QString::fromUtf8(lxw_strerror(lxw_error(m_hata)));
        if (hata)
            *hata = QStringLiteral("Excel dosyası yazılamadı: %1 (%2)").arg(m_yol, n);
        if (nedeni)
            *nedeni = n;
        return false;
    }
    return true;
}

} // namespace kasa
