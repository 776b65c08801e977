#pragma once
// Cancelled orders "İPTAL EDİLEN FİŞLER": newest cancellation first, searched by receipt
// number, telephone or name (Turkish letters alike), narrowed to cancellation days.  It only
// reads.
#include <QSqlDatabase>
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QTableView;

namespace kasa {
namespace iptal {
class IptalModeli;
}

class TFormUretimiptal : public QWidget {
    Q_OBJECT
public:
    explicit TFormUretimiptal(const QSqlDatabase &db, QWidget *parent = nullptr);
    ~TFormUretimiptal() override;

    iptal::IptalModeli *model() const { return m_model; }

    void Button4Click();   // "Temizle"
    void Button1Click();   // "Tarih Filtrele"
    void Edit2Enter();     // name search

private:
    void kutuDegisti(QLineEdit *kutu, const QString &text);

    QSqlDatabase m_db;
    iptal::IptalModeli *m_model = nullptr;
    bool m_temizleniyor = false;
    QTableView *m_grid = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QLineEdit *m_edit3 = nullptr;
    QDateEdit *m_tarih1 = nullptr;
    QDateEdit *m_tarih2 = nullptr;
};

} // namespace kasa
