#pragma once
// The pictures in res/res.qrc live in the program's static library; a
// library's resources are registered only once someone asks for them, so every
// window that shows one calls this first (any number of times).
void InitResources();
