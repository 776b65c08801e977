#pragma once
// The base of the list models: one bound SELECT whose rows are read a chunk at a time as the
// view scrolls, so that a list of a million orders opens with its first screenful.
//
// SQLite steps the statement as its rows are asked for (QSqlQueryModel reads them in chunks).
// The server's driver cannot keep a result open beside other statements on the connection, so
// there each chunk is a statement of its own that starts after the last row read (keyset
// paging): "... WHERE (sort key) after (the last row's) ORDER BY ... LIMIT n".  No cursor and
// no transaction stays open while a person looks at the list.
#include <QList>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kasa {

class ParcaliModel : public QSqlQueryModel {
    Q_OBJECT
public:
    // Rows read from the server by one chunk.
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

    QSqlDatabase m_db;
    bool m_sunucu = false;
    QStringList m_sonAlanlar;
    QString m_sonKaynak;
    QVariantList m_sonDegerler;
    QString m_sonSira;
    bool m_sorgulandi = false;

    // The server's rows: the selected fields, then the sort keys.
    QList<Anahtar> m_anahtarlar;
    QList<QVariantList> m_satirlar;
    int m_alanSayisi = 0;
    bool m_bitti = true;
};

} // namespace kasa
