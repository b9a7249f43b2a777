#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

// Answers the file dialogs a command opens: records each and accepts it with the next queued
// file name, or cancels it when the name is empty or none is left.
class FileDialogAnswerer : public QObject
{
public:
    explicit FileDialogAnswerer(QStringList answers = {})
        : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }

    QStringList names;        // objectName of each dialog
    QList<QStringList> filters;
    QStringList suffixes;
    QStringList proposed;     // the file each dialog offered before the answer

private:
    // The dialog reads its folder in the background, so an early accept may not take: the
    // answer is given again on every tick until the dialog has gone.
    void poll()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (dialog != m_last) {
            m_last = dialog;
            names << dialog->objectName();
            filters << dialog->nameFilters();
            suffixes << dialog->defaultSuffix();
            proposed << dialog->selectedFiles().value(0);
            m_answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        }
        if (m_answer.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the file name field, as a user would.
        if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            field->setText(m_answer);
        QMetaObject::invokeMethod(dialog, "accept");
    }

    QStringList m_answers;
    QString m_answer;
    QTimer m_timer;
    QPointer<QFileDialog> m_last;
};

