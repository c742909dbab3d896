#pragma once
// Registers the dispatch station's settings popup by its name "설정메뉴".

class StartProgram;

void registerSettingsPopup(StartProgram& program);
