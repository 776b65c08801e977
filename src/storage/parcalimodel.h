#pragma once
// The base of the list models: one bound SELECT whose rows are read a chunk at a time as the
// view scrolls, so that a list of a million orders opens with its first screenful.
//
// SQLite steps the statement as its rows are asked for: the statement stays open and each
// chunk reads the next rows of it.  The server's driver cannot keep a result open beside other
// statements on the connection, so there each chunk is a statement of its own that starts
// after the last row read (keyset paging): "... WHERE (sort key) after (the last row's)
// ORDER BY ... LIMIT n".  No cursor and no transaction stays open there while a person looks
// at the list.
//
// The first chunk is about a screenful, so that a search whose matches are spread thin (every
// row tested on the way) or a list whose rows cost a look-up each shows as soon as it has what
// the screen holds, however many rows follow; the view asks for more as it scrolls.
#include <QList>
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace kasa {

class ParcaliModel : public QSqlQueryModel {
    Q_OBJECT
public:
    // Rows read by the first chunk of a statement, and by each one after it.
    static constexpr int kIlkParca = 48;
    static constexpr int kParca = 256;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;

    // Fetches until `row` is loaded or the rows end; true when the row exists.
    bool satiraKadarGetir(int row);
    // Runs the last query again from its first row (rows written elsewhere show).
    void yenile();
    // The "FROM ... [WHERE ...]" of the last statement: which way a search went.
    const QString &kaynak() const { return m_sonKaynak; }
    // The whole SELECT of the last statement (without the server's paging).
    QString sorguMetni() const;

protected:
    ParcaliModel(const QSqlDatabase &db, QObject *parent);

    // Runs "SELECT <alanlar> <kaynak> ORDER BY <sira>" with the values bound in order.
    // `kaynak` is "FROM ... [WHERE ...]", `sira` a list of sort keys ("a, b DESC"), both fixed
    // text of ours, never user input.  The last sort key must be unique and never null (the
    // table's own number), so that every row has its own place and the server can say where a
    // chunk ends.  Throws VeritabaniHatasi.
    void sorgula(const QStringList &alanlar, const QString &kaynak, const QVariantList &degerler, const QString &sira);

    // A selected field of a loaded row, as stored.
    QVariant ham(int row, int col) const;
    const QSqlDatabase &db() const { return m_db; }

private:
    struct Anahtar {
        QString ifade;
        bool azalan = false;
    };
    // The rows after the last one read, at most `adet`, in the list's order (the server).
    QList<QVariantList> sonrakiler(int adet) const;
    QList<QVariantList> oku(const QString &kosul, const QVariantList &kosulDegerleri, int adet) const;
    // The next rows of the open SQLite statement, at most `adet`; closes it at its end or at a
    // failing step (its reason in `hata`, the rows before it returned).
    static QList<QVariantList> imlectenOku(QSqlQuery &q, int sutun, int adet, bool *bitti, QString *hata);

    QSqlDatabase m_db;
    bool m_sunucu = false;
    QStringList m_sonAlanlar;
    QString m_sonKaynak;
    QVariantList m_sonDegerler;
    QString m_sonSira;
    bool m_sorgulandi = false;

    // SQLite's open statement, until its last row is read.
    std::unique_ptr<QSqlQuery> m_imlec;
    // The rows read: the selected fields, then (the server) the sort keys.
    QList<Anahtar> m_anahtarlar;
    QList<QVariantList> m_satirlar;
    int m_alanSayisi = 0;
    bool m_bitti = true;
};

} // namespace kasa
