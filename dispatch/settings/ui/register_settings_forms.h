#pragma once
// Registers the forms of the station's settings, water trucks, mix quantities
// and panel totals by their names: "설정메뉴" (the settings popup; dispatch
// stations), "wator", "o_chul", "mixbrow1" and "MIXBROW1", "일계조회".

class StartProgram;

void registerSettingsForms(StartProgram& program);
