// One snap target of a drag: the coordinate a moving box's edge or centre
// takes when it comes within `distance` of `position` (container document
// units), where the line is drawn (the page area's document coordinates;
// outside the placed area, as -1, nothing is drawn), and the box the guide
// stands for, if any (not owned).
#pragma once

class Element;

struct Guideline {
    int position = 0;
    int distance = 0;
    int drawingPosition = 0;
    Element* reference = nullptr;
};
