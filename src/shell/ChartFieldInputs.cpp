#include "shell/ChartFieldInputs.h"

#include "reports/FieldSelection.h"

namespace zen {

std::int32_t ChosenDesignator(const Session& session) {
  return session.objectChosen && session.chosenKind == 'S' ? session.chosenSatellite.DesignatorCode : 0;
}

ChartFieldInputs ChartFieldInputsOf(const Session& session, const std::string& sunElevationText,
                                    const StarBuffer& stars, const ElementListState* elements, const PixelRect& rect) {
  ChartFieldInputs in;
  in.header.mode = FieldMode(session.viewState);
  in.header.lookSatellite = session.lookSatellite;
  in.header.currentSite = session.currentSite;
  in.header.currentMoment = session.currentMoment;
  in.view.satellite = session.lookSatellite;
  in.view.moment = session.currentMoment;
  in.view.sunElevationText = sunElevationText;
  in.view.objects = &session.chartObjects;
  in.view.frames = &session.frames;
  in.view.nadirInChart = session.look.nadirInChart;
  in.view.limbAngle = session.look.limbAngle;
  in.view.limbDistance = session.look.limbDistance;
  in.field.objects = &session.chartObjects;
  in.field.rect = rect;
  in.field.stars = &stars;
  in.field.elements = elements;
  in.field.moment = session.currentMoment;
  in.field.chart = session.chart;
  in.field.objectChosen = session.objectChosen;
  in.field.chosenKind = session.chosenKind;
  in.field.chosenDesignator = ChosenDesignator(session);
  return in;
}

}  // namespace zen
