#pragma once

#include <QString>
#include <QStringList>

namespace blankomat::HelpTexts {

// Before any graduate is imported.
inline QString startup()
{
    return QStringLiteral("Персональную информацию по каждому выпускнику нужно сначала внести в оценочную ведомость, "
                          "а потом импортировать её в программу.");
}

// Once graduates are listed: what the preview shows and how printing moves on.
inline QStringList withGraduates()
{
    return {QStringLiteral("Предварительный просмотр в центре окна показывает будущий аттестат (приложение) "
                           "выделенного в списке выпускника."),
            QStringLiteral("Вывод на принтер осуществляется по одному экземпляру.\rПосле отправки на печать "
                           "выделение автоматически переходит к следующему в списке выпускнику\r (это можно отключить).")};
}

} // namespace blankomat::HelpTexts
