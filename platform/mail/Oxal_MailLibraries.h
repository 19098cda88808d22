#pragma once

// GMime and libcurl each want one initialisation per process before any use;
// every entry of this library calls this first. Safe to call from any thread,
// though the library's objects are used on the thread that made them.
void Oxal_InitMailLibraries();
