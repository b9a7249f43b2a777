#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// Answers the real message boxes a test provokes: every box that opens is recorded (text and
// icon) and closed with the next queued answer, or with its escape button when none is left.
class MessageBoxWatcher : public QObject
{
public:
    explicit MessageBoxWatcher(QList<QMessageBox::StandardButton> answers = {})
        : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }

    void queue(QMessageBox::StandardButton answer) { m_answers.append(answer); }

    QStringList texts;
    QList<QMessageBox::Icon> icons;
    QStringList titles;

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_last)
            return;
        m_last = box;
        texts << box->text();
        icons << box->icon();
        titles << box->windowTitle();
        QAbstractButton *button = m_answers.isEmpty() ? box->escapeButton() : box->button(m_answers.takeFirst());
        if (!button)
            button = box->buttons().value(0);
        QTimer::singleShot(0, button, &QAbstractButton::click);
    }

    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};
