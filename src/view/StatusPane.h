#pragma once
// The panes of the status bar, left to right: the message pane (prompts and progress), the
// pointer position, the selected element's size, the zoom, and the two key indicators.
enum class StatusPane { Message = 0, Position = 1, Size = 2, Zoom = 3, Caps = 4, Num = 5 };
