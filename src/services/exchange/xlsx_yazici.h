#pragma once
// Writes one-sheet .xlsx workbooks: texts as strings, numbers and amounts as numbers, moments
// as date-time values.  Rows and columns count from 1, as a spreadsheet names them (A1 is
// row 1, column 1).  Nothing reaches the disk until kapat(); a workbook that cannot be written
// leaves no file behind.
#include "core/money.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kasa {

class XlsxYazici {
public:
    struct Secenekler {
        QString sayfaAdi;
        // Rows are written one after the other and only the current one is kept in memory
        // (for lists of any length); cells must then come in row order.
        bool akis = false;
    };
    explicit XlsxYazici(const QString &yol, const QString &sayfaAdi = QString());
    XlsxYazici(const QString &yol, const Secenekler &secenekler);
    ~XlsxYazici();

    void metin(int satir, int sutun, const QString &deger);
    // `gorunenUzunluk`: the characters it shows, for the column fitting (-1: as written).
    void sayi(int satir, int sutun, double deger, int gorunenUzunluk = -1);
    // An amount as a number with its four decimals (no number format of its own).
    void para(int satir, int sutun, Money deger);
    // An amount shown with two decimals and thousands separators ("#,##0.00").
    void paraBicimli(int satir, int sutun, Money deger);
    // A date-time value shown as "dd.mm.yyyy hh:mm"; an invalid moment leaves the cell empty.
    void tarihSaat(int satir, int sutun, const QDateTime &deger);

    // Fits every column written so far to its longest content (the spreadsheet's own
    // auto-fit works on the same measure: characters of the default font).
    void sutunlariSigdir();

    // Writes the file.  False with a message when it could not be written; `nedeni` then
    // holds the writer's own reason alone.
    bool kapat(QString *hata = nullptr, QString *nedeni = nullptr);

    XlsxYazici(const XlsxYazici &) = delete;
    XlsxYazici &operator=(const XlsxYazici &) = delete;

private:
    void genislikNotu(int sutun, int uzunluk);
    void sonuc(int hata);

    QString m_yol;
    lxw_workbook *m_kitap = nullptr;
    lxw_worksheet *m_sayfa = nullptr;
    lxw_format *m_tarihBicimi = nullptr;
    lxw_format *m_paraBicimi = nullptr;
    QByteArray m_geciciKlasor;      // kept alive for the writer in row-by-row mode
    int m_hata = 0;                 // the first failed write (lxw_error)
    QHash<int, int> m_genislik;     // column (1-based) -> longest content in characters
    bool m_kapandi = false;
};

} // namespace kasa
