#include "app/desktop/ShowcaseScene.h"

#include "engine/scene/Scene.h"

engine::Scene* ShowcaseScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (ShowcaseScene* layer = create()) scene->addChild(layer);
    return scene;
}

ShowcaseScene* ShowcaseScene::create() { return engine::createAutoreleased<ShowcaseScene>(); }

bool ShowcaseScene::init() { return engine::Layer::init(); }
