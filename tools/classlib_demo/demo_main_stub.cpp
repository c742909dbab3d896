/*
 * Returns success at once without building or showing demo forms.
 */
#include <QApplication>
int runDemoForms(QApplication& app) { return 0; }
