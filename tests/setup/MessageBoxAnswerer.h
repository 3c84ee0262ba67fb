#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

// Answers the message boxes a dialog opens while it lives: every few milliseconds it looks for
// the active modal message box, notes what it said and clicks the next answer (OK, or No, once
// the answers run out).
class MessageBoxAnswerer : public QObject {
    Q_OBJECT
public:
    struct Message {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        Qt::TextFormat format;
    };

    explicit MessageBoxAnswerer(QList<QMessageBox::StandardButton> answers = {});

    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const;

private:
    void answer();

    QList<QMessageBox::StandardButton> m_answers;
    QList<Message> m_messages;
    QTimer m_timer;
};
