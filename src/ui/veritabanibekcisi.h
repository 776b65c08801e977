#pragma once
// Watches the program's one connection between user actions: each time the event loop has
// handled what was pending and is about to wait, the connection must be outside any
// transaction (a transaction left open would hold every later change uncommitted until the
// program ends, and then lose it), and the file must be whole and in its place.  What is
// found is undone where it can be and told to the user once.
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>

class QWidget;

namespace kasa {

class ButunlukDenetimi;

class VeritabaniBekcisi : public QObject {
    Q_OBJECT
public:
    // Messages go to `pencere` (the main window).
    VeritabaniBekcisi(const QSqlDatabase &db, QWidget *pencere, QObject *parent = nullptr);
    ~VeritabaniBekcisi() override;

    // What runs after every handled batch of events; true when nothing was found.
    bool denetle();
    // Reads the whole file in the background after `gecikmeMs`; damage found is reported like
    // damage met by a statement.
    void butunlukDenetiminiBaslat(int gecikmeMs);
    ButunlukDenetimi *butunlukDenetimi() const { return m_butunluk; }

    static QString acikIslemMesaji();

private:
    void hasarBulundu(const QString &ayrinti);
    void bildir(const QString &mesaj);

    QSqlDatabase m_db;
    QPointer<QWidget> m_pencere;
    quint64 m_hasarSayaci = 0;
    bool m_hasarBildirildi = false;
    bool m_yerindeDegilBildirildi = false;
    bool m_icinde = false;
    ButunlukDenetimi *m_butunluk = nullptr;
};

} // namespace kasa
