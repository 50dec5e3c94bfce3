// The translation unit that carries the GUI test programs' precompiled headers.
