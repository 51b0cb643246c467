// The tiers' puzzle searches, one file each (easy.cpp, medium.cpp, hard.cpp); main.cpp picks one
// by the first argument. Each takes the arguments after the tier's name, argv[0] included.
#pragma once

namespace puzzlegen {

int easyMain(int argc, char** argv);
int mediumMain(int argc, char** argv);
int hardMain(int argc, char** argv);

}  // namespace puzzlegen
