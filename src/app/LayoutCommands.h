#pragma once

#include <QObject>

class QKeyEvent;

namespace blankomat {

class TMainF;

// The layout commands: layout files, undo, the modified state and editing on the preview.
class LayoutCommands : public QObject
{
    Q_OBJECT

public:
    explicit LayoutCommands(TMainF &window);

    // Creates the layout elements and loads the start layout (the last file or the default).
    void InitLayout();
    void LoadLayout(const QString &fileName, bool asDefault);
    // No element stays selected (a graduate or a page was chosen).
    void ClearSelection();
    // Key releases seen by the window before its controls (nudges); true when consumed.
    bool keyReleased(QKeyEvent *event);

private:
    TMainF &w;
};

} // namespace blankomat
