#pragma once

// Registers the program's built-in files (help page, icons); safe to call
// more than once.
void initVoskelResources();
