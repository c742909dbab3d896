#pragma once
// Registers the water-truck forms by their names: "wator" (the list of the
// settings popup) and "o_chul" (the register of key 77 on a restore button).

class StartProgram;
class Station;
class FormRegistry;

void registerWaterForms(StartProgram& program);
void registerWaterForms(FormRegistry& forms, Station& station);
