// The translation unit that carries the standard library's precompiled header.
