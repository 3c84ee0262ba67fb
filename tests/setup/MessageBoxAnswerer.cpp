#include "MessageBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>

MessageBoxAnswerer::MessageBoxAnswerer(QList<QMessageBox::StandardButton> answers)
    : m_answers(std::move(answers))
{
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::answer);
    m_timer.start(5);
}

QStringList MessageBoxAnswerer::texts() const
{
    QStringList texts;
    for (const Message& message : m_messages)
        texts.append(message.text);
    return texts;
}

void MessageBoxAnswerer::answer()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    m_messages.append({ box->windowTitle(), box->text(), box->icon(), box->textFormat() });
    QAbstractButton* button = nullptr;
    if (!m_answers.isEmpty())
        button = box->button(m_answers.takeFirst());
    else if (box->button(QMessageBox::Ok))
        button = box->button(QMessageBox::Ok);
    else
        button = box->button(QMessageBox::No);
    // A box without the expected button is closed all the same, so a test fails instead of
    // hanging; what it said is in messages().
    if (!button)
        button = box->buttons().constLast();
    button->click();
}
