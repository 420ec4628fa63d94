#pragma once

#include <QImage>

#include <string>
#include <vector>

// A labelled grid of pictures on a neutral background, for judging a table at a glance.
class ContactSheet {
public:
    struct Item {
        QImage image; // any format; transparent pixels show the background
        std::string label;
    };

    static QImage compose(const std::vector<Item>& items, const std::string& title,
                          int columns = 8);
};
