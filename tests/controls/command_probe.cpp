// Stands in for a program that is started by name: adds its command line to "commands.txt".

#include <windows.h>

#include <fstream>

int main() { std::ofstream("commands.txt", std::ios::app) << GetCommandLineA() << ";"; }
