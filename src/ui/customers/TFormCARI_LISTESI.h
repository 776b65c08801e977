#pragma once
// The customer list: find a customer by name or telephone and pick it for the order being
// entered on the sale screen.
#include <QSqlDatabase>
#include <QWidget>
#include <functional>

class QLineEdit;
class QTableView;

namespace kasa {
namespace musteriler { class MusteriListesi; }

class TFormCARI_LISTESI : public QWidget {
    Q_OBJECT
public:
    // Puts a picked customer on the sale the list was opened for; false when that refused it
    // (the list then stays open).
    using Secici = std::function<bool(qint64 musteriNo)>;

    // With both texts empty the list opens ordered by name.  A name runs the name search as
    // Enter would; a telephone number runs the telephone search and takes the focus.
    explicit TFormCARI_LISTESI(const QSqlDatabase &db, const QString &adArama = QString(),
                               const QString &telefonArama = QString(), Secici secici = {},
                               QWidget *parent = nullptr);

    musteriler::MusteriListesi *liste() const { return m_liste; }

    void SEC();          // "SEÇ" and double-click: picks the current customer
    void TEMIZLE();      // "TEMİZLE"
    void KLAVYE();       // "KLAVYE"

signals:
    // After a pick was taken by the sale.
    void musteriSecildi(qint64 musteriNo);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void adAra(const QString &metin);
    void telefonAra(const QString &metin);
    void ilkSatiraGit();
    void sutunlariBoyutla();

    QSqlDatabase m_db;
    Secici m_secici;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QTableView *m_grid = nullptr;
    musteriler::MusteriListesi *m_liste = nullptr;
    bool m_telefonOdak = false;
    bool m_ilkGosterim = true;
};

} // namespace kasa
