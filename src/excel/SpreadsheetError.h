#pragma once

#include <QLocale>
#include <QString>

#include <stdexcept>

namespace blankomat {

// A failure of the spreadsheet layer. message() is the Russian text shown to the user as it
// stands; what() holds the same text in UTF-8.
class SpreadsheetError : public std::runtime_error
{
public:
    explicit SpreadsheetError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Texts of the layer's failures, kept together so that tests and callers compare the same words.
namespace SpreadsheetMessages {
inline const QString kNotFound = QStringLiteral("Файл не найден или недоступен для чтения:\r%1");
inline const QString kNotWorkbook = QStringLiteral(
    "Файл не является книгой Excel или OpenDocument:\r%1");
inline const QString kCorrupt = QStringLiteral(
    "Файл повреждён или обрезан и не может быть прочитан:\r%1");
inline const QString kPassword = QStringLiteral(
    "Книга защищена паролем:\r%1\r\rСнимите пароль (сохраните книгу без пароля) и повторите.");
inline const QString kTooLarge = QStringLiteral(
    "Файл слишком велик или содержит неправдоподобно большие данные:\r%1");
// %2: the limit, as limitText() gives it.
inline const QString kTooManyCells = QStringLiteral(
    "На листе книги больше %2 ячеек, столько не бывает в оценочной ведомости; "
    "файл не будет прочитан:\r%1");
inline const QString kTooManyStrings = QStringLiteral(
    "В книге больше %2 текстовых строк, столько не бывает в оценочной ведомости; "
    "файл не будет прочитан:\r%1");
inline const QString kDtd = QStringLiteral(
    "Файл содержит недопустимые XML-объявления (DTD) и не будет прочитан:\r%1");
inline const QString kMissingSheet = QStringLiteral(
    "В книге нет листа, который можно прочитать:\r%1");
inline const QString kXlsFormulas = QStringLiteral(
    "В книге формата .xls значения листа \"%2\" вычисляются формулами, а такие значения "
    "из .xls прочитать нельзя:\r%1\r\rСохраните книгу в формате .xlsx (Книга Excel) и "
    "повторите.");
inline const QString kUnsupported = QStringLiteral(
    "Этот формат книги не поддерживается:\r%1\r\rСохраните книгу в формате .xlsx и повторите.");
inline const QString kReadOnlyFormat = QStringLiteral(
    "Книгу в формате %1 можно только прочитать.\rСохраните её в формате .xlsx и повторите.");
inline const QString kSaveFailed = QStringLiteral("Не удалось сохранить файл:\r%1\r%2");
inline const QString kBadRange = QStringLiteral("Неверные границы диапазона ячеек.");
// Reading a cell outside the block read: the text the import shows for a header without its
// closing mark.
inline const QString kIndexOutOfBounds = QStringLiteral("Variant or safe array index out of bounds");
// A limit of ReadLimits as the messages name it: 1 000 000 in Russian.
inline QString limitText(qint64 limit)
{
    return QLocale().toString(limit);
}
} // namespace SpreadsheetMessages

} // namespace blankomat
