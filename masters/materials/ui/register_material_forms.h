#pragma once
// Registers the four material code forms under the names the menu's bars of
// "기초자료관리" use: `gol`, `siment`, `FLY` and `honhwa`. They are modal and
// leave the console running.

class StartProgram;

void registerMaterialForms(StartProgram& program);
