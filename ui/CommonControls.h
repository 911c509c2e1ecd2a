// Registration of the common controls and dialogs for the stored layouts.
#pragma once

// TToolBar, TToolButton, TDrawGrid, TStringGrid, TAnimate, TMonthCalendar, TListView, TSaveDialog.
void RegisterCommonControlClasses();
