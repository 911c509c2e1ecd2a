// The border a form or a control draws around itself: the enum forms and the bordered controls
// (edits, panels, grids) share, in a header of its own so that control headers need not know forms.
#pragma once

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
