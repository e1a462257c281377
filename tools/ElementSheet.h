#pragma once
// A design holding every element class and every fill style, to look at rendered.
#include <QString>
#include <memory>

class CVellixDoc;

// `pictureFolder` receives the linked picture's file.
std::unique_ptr<CVellixDoc> makeElementSheet(const QString &pictureFolder);
