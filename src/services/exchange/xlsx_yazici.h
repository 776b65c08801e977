#pragma once
// Writes one-sheet .xlsx workbooks: texts as strings, numbers and amounts as numbers, moments
// as date-time values.  Rows and columns count from 1, as a spreadsheet names them (A1 is
// row 1, column 1).  Nothing reaches the disk until kapat(); a workbook that cannot be written
// leaves no file behind.
#include "core/money.h"

#include <QDateTime>
#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kasa {

class XlsxYazici {
public:
    explicit XlsxYazici(const QString &yol, const QString &sayfaAdi = QString());
    ~XlsxYazici();

    void metin(int satir, int sutun, const QString &deger);
    void sayi(int satir, int sutun, double deger);
    // An amount as a number with its four decimals (no number format of its own).
    void para(int satir, int sutun, Money deger);
    // A date-time value shown as "dd.mm.yyyy hh:mm"; an invalid moment leaves the cell empty.
    void tarihSaat(int satir, int sutun, const QDateTime &deger);

    // Fits every column written so far to its longest content (the spreadsheet's own
    // auto-fit works on the same measure: characters of the default font).
    void sutunlariSigdir();

    // Writes the file.  False with a message when it could not be written.
    bool kapat(QString *hata = nullptr);

    XlsxYazici(const XlsxYazici &) = delete;
    XlsxYazici &operator=(const XlsxYazici &) = delete;

private:
    void genislikNotu(int sutun, int uzunluk);

    QString m_yol;
    lxw_workbook *m_kitap = nullptr;
    lxw_worksheet *m_sayfa = nullptr;
    lxw_format *m_tarihBicimi = nullptr;
    QHash<int, int> m_genislik;     // column (1-based) -> longest content in characters
    bool m_kapandi = false;
};

} // namespace kasa
